#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ansi_string.h"
#include "platform/monitors.h"
#include "platform/peers.h"

class TForm;
class TLabel;
class TPanel;
class TGroupBox;
class TRadioButton;
class TCheckBox;
class TListBox;
class TMainMenu;
class TMenuItem;
class TTimer;

enum class TMessageIcon { None, Information, Error };

struct TMessageBox {
  AnsiString Caption;
  AnsiString Text;
  TMessageIcon Icon = TMessageIcon::None;
};

// The native side of the component layer: it shows the components and reports what the user did, and gives the
// timers, the modal boxes, the message loop and the screen. It decides nothing that the component layer decides.
class TBackend {
 public:
  virtual ~TBackend() = default;

  // The peer of a component that has just been constructed, with its owner and parent set (their peers exist):
  // one function per kind, so a backend that cannot show a kind does not compile. A timer has no peer.
  virtual std::unique_ptr<TFormPeer> CreatePeer(TForm& form) = 0;
  virtual std::unique_ptr<TLabelPeer> CreatePeer(TLabel& label) = 0;
  virtual std::unique_ptr<TPanelPeer> CreatePeer(TPanel& panel) = 0;
  virtual std::unique_ptr<TGroupBoxPeer> CreatePeer(TGroupBox& groupBox) = 0;
  virtual std::unique_ptr<TButtonPeer> CreatePeer(TRadioButton& radio) = 0;
  virtual std::unique_ptr<TButtonPeer> CreatePeer(TCheckBox& check) = 0;
  virtual std::unique_ptr<TListBoxPeer> CreatePeer(TListBox& list) = 0;
  virtual std::unique_ptr<TMainMenuPeer> CreatePeer(TMainMenu& menu) = 0;
  virtual std::unique_ptr<TMenuItemPeer> CreatePeer(TMenuItem& item) = 0;

  // Every monitor of the screen, at least one, in the screen's coordinates; one of them is the primary one.
  virtual std::vector<TMonitor> Monitors() = 0;

  // The program's name, where the desktop shows one beside a window's caption (the taskbar's text, the icon's).
  virtual void SetTitle(const AnsiString& title) = 0;

  // How long the pointer rests on a control before its hint opens, and how long the hint stays open.
  virtual void SetHintTimes(unsigned pauseMs, unsigned hidePauseMs) = 0;

  // False when the system cannot give a timer. The backend calls timer.Tick() once per interval until stopped, and
  // never after: a system that still delivers a stopped timer's message has it dropped by the backend. The interval
  // is never 0: a timer of no interval does not run (TTimer).
  virtual bool StartTimer(TTimer& timer, unsigned intervalMs) = 0;
  virtual void StopTimer(TTimer& timer) = 0;

  // Modal, centred on the monitor: returns when the user has closed the box. Timer ticks go on while it is open.
  virtual void ShowMessageBox(const TMessageBox& box, const TRect& monitor) = 0;

  // Calls ready whenever the descriptor can be read, from the message loop, until it is given an empty ready; false
  // where the system has no such descriptors.
  virtual bool WatchReadable(int descriptor, std::function<void()> ready) = 0;

  // Dispatches the user's actions until RequestQuit.
  virtual void RunMessageLoop() = 0;
  // Ends the message loop, or the next one when none runs; a modal box that is open closes too, as its loop ends.
  virtual void RequestQuit() = 0;
};
