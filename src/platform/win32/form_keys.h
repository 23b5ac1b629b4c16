#pragma once

#include <windows.h>

// Gives the form the keys that can be its own (Tab, the arrows and Space), with their modifiers and repeat, before
// the focused control sees them. True when the form took the key, which then goes no further.
bool GiveKeyToForm(const MSG& message);
