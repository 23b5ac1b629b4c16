#include "platform/native_backend.h"

#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_environment.h"
#include "platform/qt/qt_platforms.h"

std::unique_ptr<TBackend> CreateNativeBackend(const char* programName) { return CreateQtBackend(programName); }

bool NativeDisplayConfigured() { return QtDisplayConfigured(); }

TWindowSystem NativeWindowSystem() { return RunningWindowSystem(); }

// Only the running copy can have its window activated (TFrontCalls): a start that could not call it only ends.
void BringRunningCopyForward() {}
