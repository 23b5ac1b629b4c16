#include "platform/native_backend.h"

#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_environment.h"
#include "platform/qt/qt_platforms.h"

std::unique_ptr<TBackend> CreateNativeBackend(const char* programName) { return CreateQtBackend(programName); }

bool NativeDisplayConfigured() { return QtDisplayConfigured(); }

TWindowSystem NativeWindowSystem() { return RunningWindowSystem(); }

// The desktop's activation of the running copy is not asked for yet: there a second start only ends.
void BringRunningCopyForward() {}
