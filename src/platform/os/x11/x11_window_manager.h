#pragma once

#include <string>

// The name that the window manager of the X display DISPLAY names gives itself on its check window
// (_NET_SUPPORTING_WM_CHECK's _NET_WM_NAME); "" where there is none, or no display.
std::string X11WindowManagerName();
