#pragma once

#include <optional>
#include <vector>

#include "platform/ansi_string.h"
#include "platform/graphics.h"
#include "platform/os/front_call.h"
#include "platform/styles.h"

class TWinControl;

// A component's native counterpart, made by the backend for it and owned by it. Each kind of component has its
// own interface below, holding only what that kind shows; the component calls it after each real change of a value,
// with the new value, and with its whole state when the peer is made and whenever the peer reports a new native
// object (TControl::NativeMade, TForm::NativeWindowShown). A peer applies what it is given and reports what its native
// object says, raw: the component decides what was the user's doing. A peer may read its component at any time but
// never in its destructor: it goes when the component's own parts are gone.
class TPeer {
 public:
  TPeer() = default;
  TPeer(const TPeer&) = delete;
  TPeer& operator=(const TPeer&) = delete;
  virtual ~TPeer() = default;
};

// What every control shows. Each kind's interface below extends it virtually, so one backend class can show the
// common part for every kind.
class TControlPeer : public TPeer {
 public:
  // In the parent's client area; a form's outer frame on the screen.
  virtual void SetBounds(int left, int top, int width, int height) = 0;
  virtual void SetCaption(const AnsiString& caption) = 0;
  // False also for a control on no form.
  virtual void SetVisible(bool visible) = 0;
  virtual void SetEnabled(bool enabled) = 0;
  // Never clNone: the layer gives the colour that shows (TControl::ShownColor).
  virtual void SetColor(TColor color) = 0;
  virtual void SetFont(const TFont& font) = 0;
  virtual void SetHint(const AnsiString& hint) = 0;
  virtual void SetShowHint(bool showHint) = 0;
};

// Where a window's frame is on the screen, and its outer size.
struct TWindowPlace {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const TWindowPlace&) const = default;
};

// A top-level window. Every move of it is reported to TForm::WindowMoved; the window itself takes the form's state
// as it is made (its frame, stacking, caption and place are what the window is created with).
class TFormPeer : public virtual TControlPeer {
 public:
  virtual void SetBorderStyle(TFormBorderStyle style) = 0;
  virtual void SetFormStyle(TFormStyle style) = 0;
  // The form's focused control, or null.
  virtual void SetActiveControl(TWinControl* control) = 0;
  // Where the window is now, as the window system has it; nothing while it is hidden, while a placement that the
  // peer has made has yet to reach it, or where the window system tells no place (Wayland).
  virtual std::optional<TWindowPlace> Placement() = 0;
  // Puts the window where the form says (its Left, Top, Width and Height) again.
  virtual void PlaceAgain() = 0;
  // Asks the desktop to show the window in front of the others and give it the focus, restored if it is minimised,
  // with what a later start of the program brought for it.
  virtual void ComeToFront(const TFrontCall& call) = 0;
};

class TLabelPeer : public virtual TControlPeer {
 public:
  // The control that the label names, or null.
  virtual void SetFocusControl(TWinControl* control) = 0;
  // How wide the native label draws a text in a font.
  virtual int TextWidth(const AnsiString& text, const TFont& font) = 0;
};

class TPanelPeer : public virtual TControlPeer {
 public:
  virtual void SetBevels(TBevelCut outer, TBevelCut inner) = 0;
};

class TGroupBoxPeer : public virtual TControlPeer {};

// A radio button or a check box.
class TButtonPeer : public virtual TControlPeer {
 public:
  virtual void SetChecked(bool checked) = 0;
};

class TListBoxPeer : public virtual TControlPeer {
 public:
  // All the rows anew, as the list holds them; the top row is the first again.
  virtual void SetRows(const std::vector<AnsiString>& rows) = 0;
  // The list lost all its rows; its top row is the first again.
  virtual void ClearRows() = 0;
  // A row at the end.
  virtual void AddRow(const AnsiString& row) = 0;
  // -1 for none.
  virtual void SetItemIndex(int index) = 0;
  virtual void SetTopIndex(int index) = 0;
};

// The bar itself shows nothing of its own: its items do.
class TMainMenuPeer : public TPeer {
 public:
  // The bar takes the keyboard with its first menu highlighted: the arrows and Enter pick, Esc leaves it.
  virtual void EnterKeyboardMode() = 0;
};

class TMenuItemPeer : public TPeer {
 public:
  virtual void SetCaption(const AnsiString& caption) = 0;
  // A checkable item keeps the mark's place, and says it can be checked, also while unchecked.
  virtual void SetChecked(bool checked, bool checkable) = 0;
};
