#include "platform/os/x11/x11_errors.h"

#include <atomic>

namespace {

std::atomic<Display*> watched{nullptr};
std::atomic<int> firstError{0};
std::atomic<bool> broken{false};
XErrorHandler previous = nullptr;

int OnError(Display* display, XErrorEvent* error) {
  if (display == watched.load()) {
    int none = 0;
    firstError.compare_exchange_strong(none, error->error_code);
    return 0;
  }
  return previous ? previous(display, error) : 0;
}

void OnBrokenConnection(Display*, void*) { broken = true; }

}  // namespace

void WatchErrors(Display* display) {
  static const bool installed = [] {
    previous = XSetErrorHandler(OnError);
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
