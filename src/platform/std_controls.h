#pragma once

#include <cstdlib>
#include <vector>

#include "platform/control.h"

// Text drawn on its parent's surface; it never takes the focus. Its width is its caption's in its font, whatever
// width it is given. A label can name a control, as the text beside a field names it: a screen reader calls that
// control by the label's caption.
class TLabel : public TControl {
 public:
  TLabel(TComponent* owner, AnsiString name, TWinControl* parent);

  TWinControl* FocusControl() const { return focusControl_; }
  void SetFocusControl(TWinControl* control);
  void SetBounds(int left, int top, int width, int height) override;

 protected:
  void TextChanged() override { SetBounds(Left(), Top(), Width(), Height()); }
  void SendOwnState() override;

 private:
  TLabelPeer* peer_ = nullptr;
  TWinControl* focusControl_ = nullptr;
};

class TPanel : public TWinControl {
 public:
  TPanel(TComponent* owner, AnsiString name, TWinControl* parent);

  TBevelCut BevelOuter() const { return bevelOuter_; }
  TBevelCut BevelInner() const { return bevelInner_; }
  void SetBevels(TBevelCut outer, TBevelCut inner);

 protected:
  void SendOwnState() override;

 private:
  TPanelPeer* peer_ = nullptr;
  TBevelCut bevelOuter_ = TBevelCut::bvRaised;
  TBevelCut bevelInner_ = TBevelCut::bvNone;
};

class TGroupBox : public TWinControl {
 public:
  TGroupBox(TComponent* owner, AnsiString name, TWinControl* parent);
};

// Radio buttons and check boxes: Space clicks them and the arrow keys move the focus among their parent's controls.
class TButtonControl : public TWinControl {
 public:
  using TWinControl::TWinControl;
  bool TakesFocus() const override { return true; }
  bool Checked() const { return checked_; }
  // The native button was clicked: by the user, unless the layer is telling the peer a value.
  void NativeClicked();

 protected:
  bool TakesArrowKeys() const override { return true; }
  void SendOwnState() override;
  // Returns false when the state was already the one asked for.
  bool StoreChecked(bool checked);
  void SetButtonPeer(TButtonPeer* peer) { peer_ = peer; }

 private:
  TButtonPeer* peer_ = nullptr;
  bool checked_ = false;
};

// Checking one by program clears the other radio buttons of its parent and runs no handler. Only the checked one of
// a group is a tab stop.
class TRadioButton : public TButtonControl {
 public:
  TRadioButton(TComponent* owner, AnsiString name, TWinControl* parent);
  void SetChecked(bool checked);

 protected:
  // A click takes the focus and checks it; a click on the focused one does nothing.
  void UserClick() override;
  // The keyboard checks it as it arrives, after its OnEnter.
  void EnteredByKeyboard() override { SetChecked(true); }
};

// Every change of Checked, by the user or by program, runs OnClick; setting the value it has runs nothing.
class TCheckBox : public TButtonControl {
 public:
  TCheckBox(TComponent* owner, AnsiString name, TWinControl* parent);
  void SetChecked(bool checked);

  TNotifyEvent OnClick;

 protected:
  // A click takes the focus and toggles it.
  void UserClick() override;
};

using TMouseMoveEvent = std::function<void(TObject* sender, int x, int y)>;

// An unsorted list of 8-bit rows, one selectable at a time. The rows are shown in the code page of the list's font.
class TListBox : public TWinControl {
 public:
  TListBox(TComponent* owner, AnsiString name, TWinControl* parent);

  bool TakesFocus() const override { return true; }
  const std::vector<AnsiString>& Items() const { return items_; }
  void Clear();
  void Add(const AnsiString& row);

  // How far apart the rows are: one line of the list's font, its pixel height and the design's leading (the 16 px
  // Terminal rows are 19 px apart, four of them in the 76 px list), whatever a style would put around them.
  int ItemHeight() const { return std::abs(Font().Height()) + RowLeading; }
  static constexpr int RowLeading = 3;

  // -1 when no row is selected.
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);
  int TopIndex() const { return topIndex_; }
  void SetTopIndex(int index);

  // What the native list says it shows now. A change that answers the layer's own values is not the user's: the
  // list keeps the row it was given, as the top row beyond the last whole page that no list can show at its top.
  void NativeSelected(int index);
  void NativeScrolled(int topIndex);
  void UserMouseMoved(int x, int y);

  TMouseMoveEvent OnMouseMove;

 protected:
  void SendOwnState() override;
  // The font decides the code page the rows are read in.
  void TextChanged() override;

 private:
  TListBoxPeer* peer_ = nullptr;
  std::vector<AnsiString> items_;
  int itemIndex_ = -1;
  int topIndex_ = 0;
};
