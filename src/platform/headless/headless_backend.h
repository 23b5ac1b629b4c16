#pragma once

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "platform/backend.h"

// A backend without a screen, for tests: a virtual clock that the test advances, message boxes that are recorded and
// closed at once, and a log of every change the component layer reported.
class THeadlessBackend : public TBackend {
 public:
  void ComponentCreated(TComponent& component) override;
  void ComponentChanged(TComponent& component, TChange change) override;
  void ComponentDestroying(TComponent& component) override;
  TScreenSize ScreenSize() override { return screen; }
  bool StartTimer(TTimer& timer, unsigned intervalMs) override;
  void StopTimer(TTimer& timer) override;
  void ShowMessageBox(const TMessageBox& box) override;
  // Returns at once: the tests act between the loop's runs, as the user would while it waits.
  void RunMessageLoop() override {}
  void RequestQuit() override {
    quitRequested = true;
    ++quitRequests;
  }

  // Moves the virtual clock on, ticking each running timer at every full interval on the way.
  void Advance(unsigned milliseconds);
  bool TimerRunning(const TTimer& timer) const;

  TScreenSize screen{1024, 768};
  bool timersAvailable = true;
  bool quitRequested = false;
  // Each one would also close a box that is open.
  unsigned quitRequests = 0;
  std::vector<TMessageBox> messageBoxes;
  // Runs while a box is open, before it is closed.
  std::function<void(const TMessageBox&)> whileBoxOpen;
  std::vector<std::pair<const TComponent*, TChange>> changes;
  std::vector<const TComponent*> destroyed;

 private:
  struct RunningTimer {
    unsigned interval;
    unsigned long long due;
  };
  unsigned long long now_ = 0;
  std::map<TTimer*, RunningTimer> timers_;
};
