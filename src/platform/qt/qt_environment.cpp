#include "platform/qt/qt_environment.h"

#include <QGuiApplication>
#include <cstdlib>

void PrepareQtEnvironment() {
  // The window places itself, which Wayland does not let a client do; X11 does.
  if (std::getenv("WAYLAND_DISPLAY") && std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) {
    setenv("QT_QPA_PLATFORM", "xcb", 1);
  }
  // A widgets program draws nothing with GL; loading the integration only costs start-up time and memory.
  setenv("QT_XCB_GL_INTEGRATION", "none", 0);
}

bool RunsOnX11() { return QGuiApplication::platformName() == QStringLiteral("xcb"); }
