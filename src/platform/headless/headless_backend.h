#pragma once

#include <functional>
#include <map>
#include <vector>

#include "platform/backend.h"
#include "platform/headless/headless_peers.h"

// A backend without a screen, for tests: a virtual clock that the test advances, message boxes that are recorded and
// closed at once, and peers that log every call the component layer made on them.
class THeadlessBackend : public TBackend {
 public:
  std::unique_ptr<TFormPeer> CreatePeer(TForm& form) override;
  std::unique_ptr<TLabelPeer> CreatePeer(TLabel& label) override;
  std::unique_ptr<TPanelPeer> CreatePeer(TPanel& panel) override;
  std::unique_ptr<TGroupBoxPeer> CreatePeer(TGroupBox& groupBox) override;
  std::unique_ptr<TButtonPeer> CreatePeer(TRadioButton& radio) override;
  std::unique_ptr<TButtonPeer> CreatePeer(TCheckBox& check) override;
  std::unique_ptr<TListBoxPeer> CreatePeer(TListBox& list) override;
  std::unique_ptr<TMainMenuPeer> CreatePeer(TMainMenu& menu) override;
  std::unique_ptr<TMenuItemPeer> CreatePeer(TMenuItem& item) override;
  std::vector<TMonitor> Monitors() override { return monitors; }
  void SetTitle(const AnsiString& programTitle) override { title = programTitle; }
  void SetHintTimes(unsigned pauseMs, unsigned hidePauseMs) override {
    hintPauseMs = pauseMs;
    hintHidePauseMs = hidePauseMs;
  }
  bool StartTimer(TTimer& timer, unsigned intervalMs) override;
  void StopTimer(TTimer& timer) override;
  void ShowMessageBox(const TMessageBox& box, const TRect& monitor) override;
  bool WatchReadable(int descriptor, std::function<void()> ready) override;
  // Runs whileLooping and returns: the tests act there, or between the loop's runs, as the user would while it waits.
  void RunMessageLoop() override {
    if (whileLooping) whileLooping();
  }
  void RequestQuit() override {
    quitRequested = true;
    ++quitRequests;
  }

  // Runs the ready of each watched descriptor, as the loop would once it can be read; what reads it takes what
  // waits without waiting.
  void ReadWatched();

  // Moves the virtual clock on, ticking each running timer at every full interval on the way.
  void Advance(unsigned milliseconds);
  bool TimerRunning(const TTimer& timer) const;
  // The calls of one method on the component's peer.
  std::size_t CallsOf(const TComponent* component, const std::string& method) const;

  // One 1024 by 768 monitor unless a test gives others.
  std::vector<TMonitor> monitors{{{0, 0, 1024, 768}, true}};
  AnsiString title;
  unsigned hintPauseMs = 0;
  unsigned hintHidePauseMs = 0;
  bool timersAvailable = true;
  bool quitRequested = false;
  // Each one would also close a box that is open.
  unsigned quitRequests = 0;
  std::vector<TMessageBox> messageBoxes;
  // The monitor each was centred on.
  std::vector<TRect> messageBoxMonitors;
  // Runs while a box is open, before it is closed.
  std::function<void(const TMessageBox&)> whileBoxOpen;
  std::function<void()> whileLooping;
  TPeerLog peers;

 private:
  struct RunningTimer {
    unsigned interval;
    unsigned long long due;
  };
  unsigned long long now_ = 0;
  std::map<TTimer*, RunningTimer> timers_;
  std::map<int, std::function<void()>> watched_;
};
