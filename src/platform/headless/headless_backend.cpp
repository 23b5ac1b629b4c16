#include "platform/headless/headless_backend.h"

#include <cstdio>
#include <cstdlib>

#include "platform/component.h"
#include "platform/timer.h"

void THeadlessBackend::ComponentCreated(TComponent&) {}

// A change outside the contract would be dropped by a native backend's views; here it stops the test at once.
void THeadlessBackend::ComponentChanged(TComponent& component, TChange change) {
  if (!SendsChange(component.Kind(), change)) {
    std::fprintf(stderr, "%s sent a change its kind does not send (%d)\n", component.Name().c_str(),
                 static_cast<int>(change));
    std::abort();
  }
  changes.emplace_back(&component, change);
}

void THeadlessBackend::ComponentDestroying(TComponent& component) { destroyed.push_back(&component); }

bool THeadlessBackend::StartTimer(TTimer& timer, unsigned intervalMs) {
  if (!timersAvailable) return false;
  timers_[&timer] = {intervalMs, now_ + intervalMs};
  return true;
}

bool THeadlessBackend::TimerRunning(const TTimer& timer) const {
  for (const auto& entry : timers_) {
    if (entry.first == &timer) return true;
  }
  return false;
}

void THeadlessBackend::StopTimer(TTimer& timer) { timers_.erase(&timer); }

void THeadlessBackend::ShowMessageBox(const TMessageBox& box) {
  messageBoxes.push_back(box);
  if (whileBoxOpen) whileBoxOpen(box);
}

void THeadlessBackend::Advance(unsigned milliseconds) {
  const unsigned long long end = now_ + milliseconds;
  for (;;) {
    TTimer* earliest = nullptr;
    for (const auto& [timer, running] : timers_) {
      if (running.due <= end && (!earliest || running.due < timers_.at(earliest).due)) earliest = timer;
    }
    if (!earliest) break;
    RunningTimer& running = timers_.at(earliest);
    now_ = running.due;
    running.due += running.interval;
    earliest->Tick();
  }
  now_ = end;
}
