#pragma once

#include "platform/component.h"

// Counts from the moment Enabled goes from false to true; each full interval gives one OnTimer, a message of the one
// thread. Enabling an enabled timer does not restart the count.
class TTimer : public TComponent {
 public:
  TTimer(TComponent* owner, AnsiString name);
  ~TTimer() override;

  bool Enabled() const { return enabled_; }
  // Raises EOutOfResources when the system has no timer to give; Enabled then stays true although nothing counts.
  void SetEnabled(bool enabled);
  unsigned Interval() const { return interval_; }
  void SetInterval(unsigned intervalMs);

  // The backend's tick, only while the timer runs: never after StopTimer.
  void Tick();

  TNotifyEvent OnTimer;

 private:
  void Restart();

  bool enabled_ = false;
  unsigned interval_ = 1000;
  bool running_ = false;
};
