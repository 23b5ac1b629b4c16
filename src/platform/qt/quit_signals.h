#pragma once

#include <QSocketNotifier>
#include <csignal>
#include <functional>
#include <memory>

// Turns SIGTERM, SIGINT and SIGHUP into a call on the GUI thread, from its event loop: the handler itself only writes
// a byte to a pipe. One at a time per process.
class TQuitSignals {
 public:
  explicit TQuitSignals(std::function<void()> onSignal);
  ~TQuitSignals();
  TQuitSignals(const TQuitSignals&) = delete;
  TQuitSignals& operator=(const TQuitSignals&) = delete;

 private:
  static constexpr int Signals[] = {SIGTERM, SIGINT, SIGHUP};

  void Drain();

  std::function<void()> onSignal_;
  int pipe_[2] = {-1, -1};
  std::unique_ptr<QSocketNotifier> notifier_;
  struct sigaction previous_[std::size(Signals)] = {};
};
