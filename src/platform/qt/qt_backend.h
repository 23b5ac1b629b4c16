#pragma once

#include <memory>

#include "platform/backend.h"

// The backend that shows the components with Qt 6 Widgets. Qt gets the program's name and no other argument.
std::unique_ptr<TBackend> CreateQtBackend(const char* programName);
