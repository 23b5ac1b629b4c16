#include "platform/qt/qt_environment.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <wayland-client.h>

#include <QApplication>
#include <QSocketNotifier>
#include <QtGui/qguiapplication_platform.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <semaphore>
#include <string>
#include <thread>

#include "platform/os/x11/x11_connection_state.h"
#include "platform/qt/qt_start_environment.h"

namespace {

// Qt's message handler is a plain function, called on whichever thread logs, so what it reads is the process's.
// Everything but the two set before Qt starts (and so before its threads) is atomic.
struct TQtMessages {
  QtMessageHandler qtHandler = nullptr;
  std::string platforms;
  std::atomic<bool> started{false};
  std::atomic<std::thread::id> guiThread;
  std::atomic<void (*)()> onLost{nullptr};
  // Qt's own connection to the display, to ask whether it has broken: one of the three, once Qt runs.
  std::atomic<xcb_connection_t*> x11{nullptr};
  std::atomic<wl_display*> wayland{nullptr};
  std::atomic<int> waylandSocket{-1};
  // The write end of the pipe that wakes the GUI thread to end the program.
  std::atomic<int> wakeGuiThread{-1};
  // Released by the GUI thread once it has taken the end in hand.
  std::binary_semaphore guiThreadTookIt{0};
};
TQtMessages messages;

// How long another thread that saw the display go waits for the GUI thread to take the end in hand.
constexpr std::chrono::seconds GuiThreadsTurn{10};

bool IsNoBuffersNotice(const QMessageLogContext& context, const QString& message) {
  return context.category && qstrcmp(context.category, "qt.qpa.wayland") == 0 &&
         (message.startsWith(QLatin1String("Failed to load client buffer integration")) ||
          message.startsWith(QLatin1String("Available client buffer integrations")));
}

[[noreturn]] void CannotOpenTheWindow() {
  std::fprintf(stderr, "runetab: cannot open the window: no Qt platform could start (tried \"%s\")\n",
               messages.platforms.empty() ? qgetenv("QT_QPA_PLATFORM").constData() : messages.platforms.c_str());
  std::fflush(stderr);
  std::_Exit(1);
}

bool SocketHungUp(int fd) {
  pollfd look{fd, POLLRDHUP, 0};
  return poll(&look, 1, 0) > 0 && (look.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL));
}

// The state of Qt's own connection, which it keeps from the moment it breaks, whatever Qt says about it.
bool DisplayConnectionBroken() {
  if (xcb_connection_t* x11 = messages.x11) return XConnectionBroken(x11);
  if (wl_display* wayland = messages.wayland) return wl_display_get_error(wayland) != 0;
  if (const int socket = messages.waylandSocket; socket >= 0) return SocketHungUp(socket);
  return false;
}

#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
// Where the compositor listens, as libwayland-client finds it.
std::string CompositorSocketPath() {
  const char* name = std::getenv("WAYLAND_DISPLAY");
  if (!name || !*name) name = "wayland-0";
  if (name[0] == '/') return name;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return runtime ? std::string(runtime) + "/" + name : std::string();
}

// This Qt tells no program its Wayland display; its connection is the one socket that leads to the compositor's.
int CompositorConnection() {
  const std::string path = CompositorSocketPath();
  DIR* descriptors = opendir("/proc/self/fd");
  if (path.empty() || !descriptors) {
    if (descriptors) closedir(descriptors);
    return -1;
  }
  int found = -1;
  while (const dirent* entry = readdir(descriptors)) {
    const int fd = std::atoi(entry->d_name);
    sockaddr_un peer{};
    socklen_t length = sizeof peer;
    if (fd <= 2 || fd == dirfd(descriptors) ||
        getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0 || peer.sun_family != AF_UNIX) {
      continue;
    }
    if (std::strncmp(peer.sun_path, path.c_str(), sizeof peer.sun_path) == 0) {
      found = fd;
      break;
    }
  }
  closedir(descriptors);
  return found;
}
#endif

void KnowTheConnection(const QGuiApplication& application) {
  if (auto* x11 = application.nativeInterface<QNativeInterface::QX11Application>()) {
    messages.x11 = x11->connection();
    return;
  }
  if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
  if (auto* wayland = application.nativeInterface<QNativeInterface::QWaylandApplication>()) {
    messages.wayland = wayland->display();
  }
#else
  messages.waylandSocket = CompositorConnection();
#endif
}

// The display is gone: the program's own end instead of Qt's, which follows as soon as the handler returns.
void EndForTheLostDisplay(const QString& message) {
  void (*const onLost)() = messages.onLost;
  // Before the program runs, a display that went is one it cannot open the window on.
  if (!onLost) CannotOpenTheWindow();
  std::fprintf(stderr, "runetab: %s: the program ends, keeping its settings\n", qPrintable(message));
  if (std::this_thread::get_id() == messages.guiThread.load()) onLost();
  // Another Qt thread: the GUI thread, woken through the pipe its loops watch, ends the program, and this one waits
  // for it. Should the GUI thread not take it in hand in time, it is stuck, and Qt's end follows after all.
  const char byte = 1;
  if (write(messages.wakeGuiThread, &byte, 1) != 1) return;
  if (!messages.guiThreadTookIt.try_acquire_for(GuiThreadsTurn)) return;
  for (;;) pause();
}

void HandleQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  // Qt reports the buffers we chose not to have as a failure; it is none.
  if (type == QtWarningMsg && IsNoBuffersNotice(context, message)) return;
  // Qt aborts when no platform starts: a display that cannot be used, which is no crash of ours.
  if (type == QtFatalMsg && !messages.started) CannotOpenTheWindow();
  if (messages.started && DisplayConnectionBroken()) EndForTheLostDisplay(message);
  messages.qtHandler(type, context, message);
}

void PrepareQtEnvironment() {
  messages.platforms = SetQtStartEnvironment();
  messages.qtHandler = qInstallMessageHandler(HandleQtMessage);
}

// The GUI thread's side of the hand-over: made once, with the first end set, and kept to the end of the process.
void WatchForTheHandOver() {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
    std::perror("runetab: warning: no pipe to end the program from Qt's threads");
    return;
  }
  auto* notifier = new QSocketNotifier(ends[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [read = ends[0]] {
    char byte;
    if (::read(read, &byte, 1) != 1) return;
    messages.guiThreadTookIt.release();
    messages.onLost.load()();
  });
  messages.wakeGuiThread = ends[1];
}

}  // namespace

std::unique_ptr<QApplication> StartQtApplication(TQtCommandLine& commandLine) {
  PrepareQtEnvironment();
  auto application = std::make_unique<QApplication>(commandLine.count, commandLine.arguments);
  messages.guiThread = std::this_thread::get_id();
  KnowTheConnection(*application);
  messages.started = true;
  if (!PlacesWindows(RunningWindowSystem())) {
    std::fputs("runetab: on Wayland the compositor decides where the window goes and whether it stays on top\n",
               stderr);
  }
  return application;
}

void OnDisplayLost(void (*onLost)()) {
  if (messages.wakeGuiThread < 0) WatchForTheHandOver();
  messages.onLost = onLost;
}

void ForgetDisplayConnection() {
  messages.x11 = nullptr;
  messages.wayland = nullptr;
  messages.waylandSocket = -1;
}

TWindowSystem RunningWindowSystem() {
  const QString name = QGuiApplication::platformName();
  if (name == QLatin1String("xcb")) return TWindowSystem::X11;
  if (name.startsWith(QLatin1String("wayland"))) return TWindowSystem::Wayland;
  return TWindowSystem::Other;
}
