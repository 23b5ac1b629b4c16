#include "platform/qt/quit_signals.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace {

// A signal handler can reach nothing but the process's own; lock-free, so that the handler may read it on any thread.
std::atomic<int> signalPipeWriteEnd{-1};
static_assert(std::atomic<int>::is_always_lock_free);

void OnSignal(int) {
  const int savedErrno = errno;
  const char byte = 1;
  // A full pipe holds a wake-up already, so a failed write loses nothing.
  [[maybe_unused]] const ssize_t written = write(signalPipeWriteEnd.load(), &byte, 1);
  errno = savedErrno;
}

}  // namespace

TQuitSignals::TQuitSignals() {
  if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
    std::perror("runetab: no pipe for the quit signals");
    pipe_[0] = pipe_[1] = -1;
    return;
  }
  signalPipeWriteEnd = pipe_[1];
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigset_t quitting;
  sigemptyset(&quitting);
  for (const int signal : Signals) {
    // Only a number that is no signal is refused, which these are not; should it happen, the signal ends the
    // program as by default, without the save.
    if (sigaction(signal, &action, nullptr) != 0) std::perror("runetab: warning: a quit signal is not caught");
    sigaddset(&quitting, signal);
  }
  // Qt writes to the X server with writev, which on a connection the server has closed raises SIGPIPE: ignored, the
  // write fails and Qt reports the broken connection, which saves and ends the program like any loss of the display.
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  if (sigaction(SIGPIPE, &ignore, nullptr) != 0) std::perror("runetab: warning: SIGPIPE is not ignored");
  // A launcher may have left them blocked; one that came meanwhile is handled now. Qt's threads, started later,
  // take this mask.
  if (const int error = pthread_sigmask(SIG_UNBLOCK, &quitting, nullptr); error != 0) {
    errno = error;
    std::perror("runetab: warning: the quit signals stay blocked");
  }
}

// The handlers and the pipe stay to the end of the process: a handler that runs late, on any thread, writes into the
// pipe and never into a file that took its number.
TQuitSignals::~TQuitSignals() { notifier_.reset(); }

void TQuitSignals::Listen(std::function<void()> onSignal) {
  if (pipe_[0] < 0) return;
  onSignal_ = std::move(onSignal);
  notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { Drain(); });
}

void TQuitSignals::Drain() {
  char bytes[64];
  while (read(pipe_[0], bytes, sizeof bytes) > 0) {
  }
  onSignal_();
}
