#include "platform/timer.h"

#include "platform/runtime.h"
#include "platform/exception.h"

TTimer::TTimer(TComponent* owner, AnsiString name) : TComponent(owner, std::move(name)) {}

TTimer::~TTimer() {
  if (running_) Backend().StopTimer(*this);
}

void TTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Restart();
}

void TTimer::SetInterval(unsigned intervalMs) {
  if (intervalMs == interval_) return;
  interval_ = intervalMs;
  Restart();
}

void TTimer::Restart() {
  if (running_) {
    Backend().StopTimer(*this);
    running_ = false;
  }
  if (!enabled_ || interval_ == 0) return;
  if (!Backend().StartTimer(*this, interval_)) throw EOutOfResources("Not enough timers available");
  running_ = true;
}

void TTimer::Tick() {
  if (OnTimer) TRuntime::Guarded([&] { OnTimer(this); });
}
