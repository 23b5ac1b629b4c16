#include "platform/native_backend.h"

#include "platform/qt/qt_backend.h"

std::unique_ptr<TBackend> CreateNativeBackend(int& argc, char** argv) { return CreateQtBackend(argc, argv); }
