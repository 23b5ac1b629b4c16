#include "platform/qt/qt_environment.h"

#include <QApplication>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/qt/qt_start_environment.h"

namespace {

QtMessageHandler qtHandler = nullptr;
std::string platforms;
// Qt's threads log too.
std::atomic<bool> started{false};
std::atomic<std::thread::id> guiThread;
std::atomic<void (*)()> displayLost{nullptr};

// How long another thread that saw the display go waits for the GUI thread to end the program.
constexpr std::chrono::seconds GuiThreadsTurn{10};

bool IsNoBuffersNotice(const QMessageLogContext& context, const QString& message) {
  return context.category && qstrcmp(context.category, "qt.qpa.wayland") == 0 &&
         (message.startsWith(QLatin1String("Failed to load client buffer integration")) ||
          message.startsWith(QLatin1String("Available client buffer integrations")));
}

// Qt's last words before it ends the program for a broken display connection, on X11 and on Wayland.
bool IsBrokenConnectionNotice(const QString& message) {
  return message.startsWith(QLatin1String("The X11 connection broke")) ||
         message.startsWith(QLatin1String("The Wayland connection broke")) ||
         message.startsWith(QLatin1String("The Wayland connection experienced a fatal error"));
}

[[noreturn]] void CannotOpenTheWindow() {
  std::fprintf(stderr, "runetab: cannot open the window: no Qt platform could start (tried \"%s\")\n",
               platforms.empty() ? qgetenv("QT_QPA_PLATFORM").constData() : platforms.c_str());
  std::fflush(stderr);
  std::_Exit(1);
}

void HandleQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  // Qt reports the buffers we chose not to have as a failure; it is none.
  if (type == QtWarningMsg && IsNoBuffersNotice(context, message)) return;
  // Qt aborts when no platform starts: a display that cannot be used, which is no crash of ours.
  if (type == QtFatalMsg && !started) CannotOpenTheWindow();
  if (IsBrokenConnectionNotice(message)) {
    void (*const onLost)() = displayLost;
    // Before the program runs, a display that went is one it cannot open the window on.
    if (!onLost) CannotOpenTheWindow();
    std::fprintf(stderr, "runetab: %s: the program ends, keeping its settings\n", qPrintable(message));
    if (std::this_thread::get_id() == guiThread.load()) onLost();
    // Qt's own thread ends the process as soon as this returns; the GUI thread is asked to end it first, orderly,
    // and is given time for the save. Should it be stuck, Qt's end follows after all.
    if (QCoreApplication* application = QCoreApplication::instance()) {
      QMetaObject::invokeMethod(application, onLost, Qt::QueuedConnection);
    }
    std::this_thread::sleep_for(GuiThreadsTurn);
  }
  qtHandler(type, context, message);
}

void PrepareQtEnvironment() {
  platforms = SetQtStartEnvironment();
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
  guiThread = std::this_thread::get_id();
  started = true;
  if (!PlacesWindows(RunningWindowSystem())) {
    std::fputs("runetab: on Wayland the compositor decides where the window goes and whether it stays on top\n",
               stderr);
  }
  return application;
}

void OnDisplayLost(void (*onLost)()) { displayLost = onLost; }

TWindowSystem RunningWindowSystem() {
  const QString name = QGuiApplication::platformName();
  if (name == QLatin1String("xcb")) return TWindowSystem::X11;
  if (name.startsWith(QLatin1String("wayland"))) return TWindowSystem::Wayland;
  return TWindowSystem::Other;
}
