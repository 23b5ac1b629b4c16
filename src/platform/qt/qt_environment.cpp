#include "platform/qt/qt_environment.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/qt/qt_platforms.h"

namespace {

QtMessageHandler qtHandler = nullptr;
std::string platforms;
bool started = false;

// A name that no buffer integration has: Qt then draws through shared memory, without loading the GL stack.
constexpr const char* NoClientBuffers = "none";

bool IsNoBuffersNotice(const QMessageLogContext& context, const QString& message) {
  return context.category && qstrcmp(context.category, "qt.qpa.wayland") == 0 &&
         (message.startsWith(QLatin1String("Failed to load client buffer integration")) ||
          message.startsWith(QLatin1String("Available client buffer integrations")));
}

void HandleQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  // Qt reports the buffers we chose not to have as a failure; it is none.
  if (type == QtWarningMsg && IsNoBuffersNotice(context, message)) return;
  // Qt aborts when no platform starts: a display that cannot be used, which is no crash of ours.
  if (type == QtFatalMsg && !started) {
    std::fprintf(stderr, "runetab: cannot open the window: no Qt platform could start (tried \"%s\")\n",
                 platforms.empty() ? qgetenv("QT_QPA_PLATFORM").constData() : platforms.c_str());
    std::fflush(stderr);
    std::_Exit(1);
  }
  qtHandler(type, context, message);
}

void PrepareQtEnvironment() {
  platforms = QtPlatformsFor(SessionWindowSystem());
  if (!platforms.empty()) setenv("QT_QPA_PLATFORM", platforms.c_str(), 1);
  setenv("QT_XCB_GL_INTEGRATION", "none", 0);
  setenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", NoClientBuffers, 0);
  // GTK, which the GTK platform theme starts for the desktop's settings, would join the accessibility bus as a
  // second, empty application of this process; the window is there through Qt.
  setenv("NO_AT_BRIDGE", "1", 0);
  qtHandler = qInstallMessageHandler(HandleQtMessage);
}

}  // namespace

std::unique_ptr<QApplication> StartQtApplication(const char* programName) {
  PrepareQtEnvironment();
  // Qt keeps both for the application's life.
  static std::string name;
  static char* arguments[2] = {};
  static int count = 1;
  name = programName;
  arguments[0] = name.data();
  auto application = std::make_unique<QApplication>(count, arguments);
  started = true;
  if (!PlacesWindows(RunningWindowSystem())) {
    std::fputs("runetab: on Wayland the compositor decides where the window goes and whether it stays on top\n",
               stderr);
  }
  return application;
}

TWindowSystem RunningWindowSystem() {
  const QString name = QGuiApplication::platformName();
  if (name == QLatin1String("xcb")) return TWindowSystem::X11;
  if (name.startsWith(QLatin1String("wayland"))) return TWindowSystem::Wayland;
  return TWindowSystem::Other;
}
