#include "platform/headless/headless_backend.h"

#include "platform/form.h"
#include "platform/menus.h"
#include "platform/std_controls.h"
#include "platform/timer.h"

std::unique_ptr<TFormPeer> THeadlessBackend::CreatePeer(TForm& form) {
  return std::make_unique<THeadlessFormPeer>(peers, form);
}
std::unique_ptr<TLabelPeer> THeadlessBackend::CreatePeer(TLabel& label) {
  return std::make_unique<THeadlessLabelPeer>(peers, label);
}
std::unique_ptr<TPanelPeer> THeadlessBackend::CreatePeer(TPanel& panel) {
  return std::make_unique<THeadlessPanelPeer>(peers, panel);
}
std::unique_ptr<TGroupBoxPeer> THeadlessBackend::CreatePeer(TGroupBox& groupBox) {
  return std::make_unique<THeadlessGroupBoxPeer>(peers, groupBox);
}
std::unique_ptr<TButtonPeer> THeadlessBackend::CreatePeer(TRadioButton& radio) {
  return std::make_unique<THeadlessButtonPeer>(peers, radio);
}
std::unique_ptr<TButtonPeer> THeadlessBackend::CreatePeer(TCheckBox& check) {
  return std::make_unique<THeadlessButtonPeer>(peers, check);
}
std::unique_ptr<TListBoxPeer> THeadlessBackend::CreatePeer(TListBox& list) {
  return std::make_unique<THeadlessListBoxPeer>(peers, list);
}
std::unique_ptr<TMainMenuPeer> THeadlessBackend::CreatePeer(TMainMenu& menu) {
  return std::make_unique<THeadlessMainMenuPeer>(peers, menu);
}
std::unique_ptr<TMenuItemPeer> THeadlessBackend::CreatePeer(TMenuItem& item) {
  return std::make_unique<THeadlessMenuItemPeer>(peers, item);
}

bool THeadlessBackend::WatchReadable(int descriptor, std::function<void()> ready) {
  if (ready) {
    watched_[descriptor] = std::move(ready);
  } else {
    watched_.erase(descriptor);
  }
  return true;
}

void THeadlessBackend::ReadWatched() {
  for (auto& [descriptor, ready] : watched_) ready();
}

std::size_t THeadlessBackend::CallsOf(const TComponent* component, const std::string& method) const {
  std::size_t count = 0;
  for (const TPeerCall& call : peers.calls) count += call.component == component && call.method == method;
  return count;
}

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

void THeadlessBackend::ShowMessageBox(const TMessageBox& box, const TRect& monitor) {
  messageBoxes.push_back(box);
  messageBoxMonitors.push_back(monitor);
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
