#pragma once

#include "platform/ansi_string.h"

class TComponent;
class TTimer;

// What changed on a component; the backend reads the new value from the component itself.
enum class TChange {
  Bounds,
  Bevels,
  Caption,
  Visible,
  Enabled,
  Color,
  Font,
  Checked,
  BorderStyle,
  FormStyle,
  Focus,         // the form's focused control
  ItemsCleared,  // a list box lost all its rows
  ItemAdded,     // a list box gained a row at its end
  ItemIndex,
  TopIndex,
  Hint,
  ShowHint,
};

enum class TMessageIcon { None, Information, Error };

struct TMessageBox {
  AnsiString Caption;
  AnsiString Text;
  TMessageIcon Icon = TMessageIcon::None;
};

struct TScreenSize {
  int Width = 0;
  int Height = 0;
};

// The native side of the component layer: it shows the components and reports what the user did, and gives the
// timers, the modal boxes, the message loop and the screen. It decides nothing that the component layer decides.
class TBackend {
 public:
  virtual ~TBackend() = default;

  // A component has been constructed, with its owner and parent set.
  virtual void ComponentCreated(TComponent& component) = 0;
  virtual void ComponentChanged(TComponent& component, TChange change) = 0;
  // Called before the component's own state goes, children before their parents.
  virtual void ComponentDestroying(TComponent& component) = 0;

  virtual TScreenSize ScreenSize() = 0;

  // False when the system cannot give a timer. The backend calls timer.Tick() once per interval until stopped.
  virtual bool StartTimer(TTimer& timer, unsigned intervalMs) = 0;
  virtual void StopTimer(TTimer& timer) = 0;

  // Modal: returns when the user has closed the box. Timer ticks go on while it is open.
  virtual void ShowMessageBox(const TMessageBox& box) = 0;

  // Dispatches the user's actions until RequestQuit.
  virtual void RunMessageLoop() = 0;
  virtual void RequestQuit() = 0;
};
