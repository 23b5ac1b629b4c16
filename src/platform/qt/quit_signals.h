#pragma once

#include <QSocketNotifier>
#include <csignal>
#include <functional>
#include <memory>

// Turns SIGTERM, SIGINT and SIGHUP into a call on the GUI thread, from its event loop: the handler itself only writes
// a byte to a pipe. Caught from construction, before Qt starts, so that a signal at start-up waits in the pipe for
// the first loop (unblocked then, should the program have been started with them blocked); and never given back to the default, which would end the program with the signal's code: a signal
// once no loop listens is dropped, the program being on its way out already. SIGPIPE is ignored from construction:
// a write to the display's closed connection is an error that Qt reports, never a signal that ends the program.
// One at a time per process.
class TQuitSignals {
 public:
  TQuitSignals();
  ~TQuitSignals();
  TQuitSignals(const TQuitSignals&) = delete;
  TQuitSignals& operator=(const TQuitSignals&) = delete;

  // Once the application object exists: onSignal runs from its loops for the signals since construction and after.
  void Listen(std::function<void()> onSignal);

 private:
  static constexpr int Signals[] = {SIGTERM, SIGINT, SIGHUP};

  void Drain();

  std::function<void()> onSignal_;
  int pipe_[2] = {-1, -1};
  std::unique_ptr<QSocketNotifier> notifier_;
};
