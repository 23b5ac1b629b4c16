#pragma once

#include <windows.h>

// Gives the form the keys that are its own (Tab, the arrows and Space, without Ctrl or Alt) before the focused
// control sees them. True when the form took the key, which then goes no further.
bool GiveKeyToForm(const MSG& message);
