#pragma once

#include <string>

#include "platform/os/display.h"

// The Qt platforms to try for the session's window system, in order, or "" when QT_QPA_PLATFORM names them by hand
// (an empty one counts as unset). X11 falls back to Wayland when its server cannot be reached and a compositor is
// named too.
std::string QtPlatformsFor(TWindowSystem system);

// Whether Qt has a platform to start: one named by hand, or the session's window system.
bool QtDisplayConfigured();
