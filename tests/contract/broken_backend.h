#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/backend.h"

// A real backend whose list and button peers each drop one kind of call: the list forgets the top row it is given,
// the buttons the marks. The contract cases must catch both.
class TBrokenBackend final : public TBackend {
 public:
  // The real backend is borrowed and must outlive this object.
  explicit TBrokenBackend(TBackend& real) : real_(real) {}

  std::unique_ptr<TFormPeer> CreatePeer(TForm& form) override { return real_.CreatePeer(form); }
  std::unique_ptr<TLabelPeer> CreatePeer(TLabel& label) override { return real_.CreatePeer(label); }
  std::unique_ptr<TPanelPeer> CreatePeer(TPanel& panel) override { return real_.CreatePeer(panel); }
  std::unique_ptr<TGroupBoxPeer> CreatePeer(TGroupBox& groupBox) override { return real_.CreatePeer(groupBox); }
  // These three are defined in the source file, where the wrapper classes are known; the other
  // overloads return the real backend's peer as it is.
  std::unique_ptr<TButtonPeer> CreatePeer(TRadioButton& radio) override;
  std::unique_ptr<TButtonPeer> CreatePeer(TCheckBox& check) override;
  std::unique_ptr<TListBoxPeer> CreatePeer(TListBox& list) override;
  std::unique_ptr<TMainMenuPeer> CreatePeer(TMainMenu& menu) override { return real_.CreatePeer(menu); }
  std::unique_ptr<TMenuItemPeer> CreatePeer(TMenuItem& item) override { return real_.CreatePeer(item); }
  std::vector<TMonitor> Monitors() override { return real_.Monitors(); }
  void SetTitle(const AnsiString& title) override { real_.SetTitle(title); }
  void SetHintTimes(unsigned pauseMs, unsigned hidePauseMs) override { real_.SetHintTimes(pauseMs, hidePauseMs); }
  bool StartTimer(TTimer& timer, unsigned intervalMs) override { return real_.StartTimer(timer, intervalMs); }
  void StopTimer(TTimer& timer) override { real_.StopTimer(timer); }
  void ShowMessageBox(const TMessageBox& box, const TRect& monitor) override { real_.ShowMessageBox(box, monitor); }
  // The callback arrives by value, so it is moved on rather than copied a second time.
  bool WatchReadable(int descriptor, std::function<void()> ready) override {
    return real_.WatchReadable(descriptor, std::move(ready));
  }
  void RunMessageLoop() override { real_.RunMessageLoop(); }
  void RequestQuit() override { real_.RequestQuit(); }

 private:
  TBackend& real_;
};
