#include "platform/qt/quit_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

int signalPipeWriteEnd = -1;

void OnSignal(int) {
  const int savedErrno = errno;
  const char byte = 1;
  // A full pipe holds a wake-up already, so a failed write loses nothing.
  [[maybe_unused]] const ssize_t written = write(signalPipeWriteEnd, &byte, 1);
  errno = savedErrno;
}

}  // namespace

TQuitSignals::TQuitSignals(std::function<void()> onSignal) : onSignal_(std::move(onSignal)) {
  if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
    std::perror("runetab: no pipe for the quit signals");
    return;
  }
  signalPipeWriteEnd = pipe_[1];
  notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { Drain(); });

  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < std::size(Signals); ++i) sigaction(Signals[i], &action, &previous_[i]);
}

TQuitSignals::~TQuitSignals() {
  if (!notifier_) return;
  for (std::size_t i = 0; i < std::size(Signals); ++i) sigaction(Signals[i], &previous_[i], nullptr);
  notifier_.reset();
  signalPipeWriteEnd = -1;
  close(pipe_[0]);
  close(pipe_[1]);
}

void TQuitSignals::Drain() {
  char bytes[64];
  while (read(pipe_[0], bytes, sizeof bytes) > 0) {
  }
  onSignal_();
}
