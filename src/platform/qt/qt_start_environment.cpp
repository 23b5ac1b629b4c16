#include "platform/qt/qt_start_environment.h"

#include <cstdlib>

#include "platform/os/display.h"
#include "platform/qt/qt_platforms.h"
#include "platform/qt/wayland_decorations.h"

namespace {

// A name that no buffer integration has: Qt then draws through shared memory, without loading the GL stack.
constexpr const char* NoClientBuffers = "none";

}  // namespace

std::string SetQtStartEnvironment() {
  std::string platforms = QtPlatformsFor(SessionWindowSystem());
  if (!platforms.empty()) setenv("QT_QPA_PLATFORM", platforms.c_str(), 1);
  setenv("QT_XCB_GL_INTEGRATION", "none", 0);
  // Qt 6.4 draws a title bar of its own only through a buffer integration: where the compositor draws none, the
  // program needs one, and Qt loads it with the GL stack.
  if (SessionWindowSystem() != TWindowSystem::Wayland || CompositorDrawsDecorations()) {
    setenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", NoClientBuffers, 0);
  }
  // GTK, which the GTK platform theme starts for the desktop's settings, would join the accessibility bus as a
  // second, empty application of this process; the window is there through Qt.
  setenv("NO_AT_BRIDGE", "1", 0);
  return platforms;
}
