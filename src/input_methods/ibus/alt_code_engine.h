#pragma once

#include <ibus.h>

// The IBus engine of the Alt + keypad entry: every key goes on to the program as the layout types it, but for Alt
// held with keypad digits, which commit their character when Alt is released. It holds no typed key but the digits
// of the entry in progress.
GType AltCodeEngineType();
