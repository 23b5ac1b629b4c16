#include "platform/os/x11/x11_errors.h"

#include <atomic>

namespace {

// Xlib's error handlers are the process's, plain functions called on whichever thread's connection failed, so what
// they read is the process's too, and atomic.
std::atomic<Display*> watched{nullptr};
std::atomic<int> firstError{0};
std::atomic<bool> broken{false};
std::atomic<XErrorHandler> previous{nullptr};
std::atomic<XIOErrorHandler> previousBroken{nullptr};

int OnError(Display* display, XErrorEvent* error) {
  if (display == watched.load()) {
    int none = 0;
    firstError.compare_exchange_strong(none, error->error_code);
    return 0;
  }
  const XErrorHandler before = previous.load();
  return before ? before(display, error) : 0;
}

void OnBrokenConnection(Display*, void*) { broken = true; }

// Xlib calls this one for every connection, before the connection's own exit handler; the one installed before
// (Qt's) ends the process, which must never happen from the entry's thread. Another connection's break goes to it.
int OnBrokenAnyConnection(Display* display) {
  if (display == watched.load()) {
    broken = true;
    return 0;
  }
  const XIOErrorHandler before = previousBroken.load();
  return before ? before(display) : 0;
}

}  // namespace

void WatchErrors(Display* display) {
  static const bool installed = [] {
    previous = XSetErrorHandler(OnError);
    previousBroken = XSetIOErrorHandler(OnBrokenAnyConnection);
    return true;
  }();
  (void)installed;
  firstError = 0;
  broken = false;
  watched = display;
  XSetIOErrorExitHandler(display, OnBrokenConnection, nullptr);
}

void StopWatchingErrors() { watched = nullptr; }

int SyncAndTakeError(Display* display) {
  XSync(display, False);
  return firstError.exchange(0);
}

bool ConnectionBroken() { return broken; }
