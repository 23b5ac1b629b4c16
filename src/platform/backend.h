#pragma once

#include "platform/ansi_string.h"

class TComponent;
class TTimer;

// The kinds of component a backend shows. Each concrete component class is one kind; a backend creates its native
// counterpart by switching on the kind, so a new kind does not compile until every backend decides what it shows.
enum class TComponentKind {
  Form,
  Label,
  Panel,
  GroupBox,
  RadioButton,
  CheckBox,
  ListBox,
  MainMenu,
  MenuItem,
  Timer,  // shows nothing: the backend only counts for it (StartTimer, StopTimer)
};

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
  FocusControl,  // the control a label names
  ShowHint,      // the last: the contract test walks every value up to it
};

// The changes every control sends (forms, labels, panels, group boxes, buttons, list boxes).
constexpr bool IsControlChange(TChange change) {
  switch (change) {
    case TChange::Bounds:
    case TChange::Caption:
    case TChange::Visible:
    case TChange::Enabled:
    case TChange::Color:
    case TChange::Font:
    case TChange::Hint:
    case TChange::ShowHint:
      return true;
    case TChange::Bevels:
    case TChange::Checked:
    case TChange::BorderStyle:
    case TChange::FormStyle:
    case TChange::Focus:
    case TChange::ItemsCleared:
    case TChange::ItemAdded:
    case TChange::ItemIndex:
    case TChange::TopIndex:
    case TChange::FocusControl:
      return false;
  }
  return false;
}

// The contract: which kind sends which change. A component never sends a change its kind does not list here (the
// headless backend stops the test that tries). A view handles the changes its kind sends and names every other one as
// ignored, in a switch without a default; the native backends build with -Wswitch-enum, so a new change does not
// compile until every view has decided.
constexpr bool SendsChange(TComponentKind kind, TChange change) {
  switch (kind) {
    case TComponentKind::Form:
      return IsControlChange(change) || change == TChange::BorderStyle || change == TChange::FormStyle ||
             change == TChange::Focus;
    case TComponentKind::Label:
      return IsControlChange(change) || change == TChange::FocusControl;
    case TComponentKind::GroupBox:
      return IsControlChange(change);
    case TComponentKind::Panel:
      return IsControlChange(change) || change == TChange::Bevels;
    case TComponentKind::RadioButton:
    case TComponentKind::CheckBox:
      return IsControlChange(change) || change == TChange::Checked;
    case TComponentKind::ListBox:
      return IsControlChange(change) || change == TChange::ItemsCleared || change == TChange::ItemAdded ||
             change == TChange::ItemIndex || change == TChange::TopIndex;
    case TComponentKind::MenuItem:
      return change == TChange::Caption || change == TChange::Checked;
    case TComponentKind::MainMenu:
    case TComponentKind::Timer:
      return false;
  }
  return false;
}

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

  // A component has been constructed, with its owner and parent set; component.Kind() says what it is.
  virtual void ComponentCreated(TComponent& component) = 0;
  // Only the changes that SendsChange gives the component's kind.
  virtual void ComponentChanged(TComponent& component, TChange change) = 0;
  // Called before the component's own state goes, children before their parents.
  virtual void ComponentDestroying(TComponent& component) = 0;

  virtual TScreenSize ScreenSize() = 0;

  // False when the system cannot give a timer. The backend calls timer.Tick() once per interval until stopped, and
  // never after: a system that still delivers a stopped timer's message has it dropped by the backend.
  virtual bool StartTimer(TTimer& timer, unsigned intervalMs) = 0;
  virtual void StopTimer(TTimer& timer) = 0;

  // Modal: returns when the user has closed the box. Timer ticks go on while it is open.
  virtual void ShowMessageBox(const TMessageBox& box) = 0;

  // Dispatches the user's actions until RequestQuit.
  virtual void RunMessageLoop() = 0;
  // Ends the message loop, or the next one when none runs; a modal box that is open closes too, as its loop ends.
  virtual void RequestQuit() = 0;
};
