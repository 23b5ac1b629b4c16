/*
 * Binds the general backend entry points to Qt, passing each call straight on.
 */
#include "platform/native_backend.h"

#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_platforms.h"

std::unique_ptr<TBackend> CreateNativeBackend(const char* programName) { return CreateQtBackend(programName); }

bool NativeDisplayConfigured() { return QtDisplayConfigured(); }
