#pragma once

#include <gio/gio.h>

// The watch over the engines' process: IBus binds an engine to the user's input source only when the source is
// chosen, so a killed process left Alt codes dead, with the source still shown, until the user chose it again. The
// watch, this program started again with WatchArgument, learns on its standard input which engines are in use;
// when the engines' process ends without saying goodbye while one was, it has IBus choose that engine again, which
// starts the process anew. It does nothing where the process ran less than a few seconds, so that one that cannot
// start is not started over and over.
class TEngineWatch {
 public:
  static constexpr char WatchArgument[] = "--watch";

  // Starts the watch; where it cannot, the engines run unwatched.
  void Start();
  void EngineMade(const char* name);
  void EngineGone(const char* name);
  // A normal end, the daemon gone or restarting: the watch ends too and chooses nothing.
  void Goodbye();

 private:
  void Tell(char what, const char* name);

  GOutputStream* toWatch_ = nullptr;
};

// The watch's own run, on the lines that the engines' process writes.
int RunEngineWatch();
