#pragma once

#include <memory>

#include "platform/backend.h"

// The backend of the system the program is built for: Qt 6 Widgets on Linux, the Win32 API on Windows.
// argc and argv must outlive it.
std::unique_ptr<TBackend> CreateNativeBackend(int& argc, char** argv);
