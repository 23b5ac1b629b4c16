#include "platform/os/display.h"

// A Windows session always has its desktop.
bool DisplayConfigured() { return true; }
