#pragma once

#include <memory>

#include "platform/backend.h"
#include "platform/os/display.h"

// The backend of the system the program is built for: Qt 6 Widgets on Linux, the Win32 API on Windows.
// The program reads no command line: the backend gets only the program's name.
std::unique_ptr<TBackend> CreateNativeBackend(const char* programName);

// Whether the session gives that backend a display to open the window on (a Windows session always has its
// desktop).
bool NativeDisplayConfigured();

// Once the backend exists: the window system it shows the program on (Other on Windows).
TWindowSystem NativeWindowSystem();

// Brings the window of the running copy that keeps this one out to the front, restored if it is minimised.
void BringRunningCopyForward();
