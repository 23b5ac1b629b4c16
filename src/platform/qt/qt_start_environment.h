#pragma once

#include <string>

// Sets what the program tells Qt through the environment before its application object exists: the platforms for
// the session's window system, plain shared-memory buffers (no GL stack) wherever Qt need not draw a title bar of
// its own, and no accessibility bridge for GTK. Returns the platforms named, "" when QT_QPA_PLATFORM names them by
// hand. The start-up benchmark's bare Qt window sets the same, so both start alike.
std::string SetQtStartEnvironment();
