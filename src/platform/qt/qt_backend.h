#pragma once

#include <memory>

#include "platform/backend.h"

// The backend that shows the components with Qt 6 Widgets. argc and argv must outlive it.
std::unique_ptr<TBackend> CreateQtBackend(int& argc, char** argv);
