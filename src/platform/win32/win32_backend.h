#pragma once

#include <memory>

#include "platform/backend.h"

// The backend that shows the components with the Win32 API: USER32, GDI32 and the common controls.
std::unique_ptr<TBackend> CreateWin32Backend();
