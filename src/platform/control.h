#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/graphics.h"
#include "platform/monitors.h"

class TWinControl;
class TForm;

// A visible part of a form, placed relative to its parent's client area.
class TControl : public TComponent {
 public:
  TControl(TComponent* owner, AnsiString name);

  TWinControl* Parent() const { return parent_; }
  void SetParent(TWinControl* parent);
  // The form the control lies on (itself for a form).
  TForm* ParentForm();

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  TRect BoundsRect() const { return {left_, top_, width_, height_}; }
  void SetLeft(int left) { SetBounds(left, top_, width_, height_); }
  void SetTop(int top) { SetBounds(left_, top, width_, height_); }
  void SetWidth(int width) { SetBounds(left_, top_, width, height_); }
  void SetHeight(int height) { SetBounds(left_, top_, width_, height); }
  virtual void SetBounds(int left, int top, int width, int height);

  const AnsiString& Caption() const { return caption_; }
  void SetCaption(const AnsiString& caption);

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  TColor Color() const { return color_; }
  void SetColor(TColor color);
  // The colour the control is drawn in: clNone is its parent's, and the form's face on no parent.
  TColor ShownColor() const;
  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }

  const AnsiString& Hint() const { return hint_; }
  void SetHint(const AnsiString& hint);
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool showHint);

  // The peer made a new native object for the control (its window, at the form's first show): the layer sends it
  // the whole state.
  void NativeMade();

 protected:
  // After the peer has shown a new caption or font.
  virtual void TextChanged() {}
  // The whole state, in the one order every peer gets it: place, text, look, input, hint, the kind's own values,
  // and last whether it shows, so that a control appears whole. Each kind's constructor sends it once its peer is
  // made.
  void SendState();
  virtual void SendOwnState() {}
  // Shown where it is: a control without a parent is on no form, and shows nowhere.
  virtual bool OnScreen() const { return visible_ && parent_; }
  // Geometry changed by the user (the window manager moved the window): no echo to the backend.
  void AcceptBounds(int left, int top, int width, int height);
  // MakePeer for a control: the common setters call its peer too.
  template <typename Control>
  auto MakeControlPeer(Control& control) {
    auto* peer = MakePeer(control);
    controlPeer_ = peer;
    return peer;
  }

 private:
  void SendColor();

  TControlPeer* controlPeer_ = nullptr;
  TWinControl* parent_ = nullptr;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  AnsiString caption_;
  bool visible_ = true;
  bool enabled_ = true;
  TColor color_ = clBtnFace;
  TFont font_;
  AnsiString hint_;
  bool showHint_ = false;
};

// A control with a native window of its own: it can take the focus and have children.
class TWinControl : public TControl {
 public:
  TWinControl(TComponent* owner, AnsiString name);

  const std::vector<TControl*>& Controls() const { return controls_; }

  int TabOrder() const { return tabOrder_; }
  void SetTabOrder(int tabOrder) { tabOrder_ = tabOrder; }
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool tabStop) { tabStop_ = tabStop; }

  // Whether the user can give it the focus at all; a container only holds the controls that take it.
  virtual bool TakesFocus() const { return false; }
  // Enabled and visible, and so are all its parents.
  bool CanFocus() const;
  bool Focused();

  TNotifyEvent OnEnter;

 protected:
  // The user's input, as the form dispatches it once the control can take the focus. Each kind of control that
  // behaves otherwise overrides these.
  friend class TForm;
  // A click on the control: a tab stop takes the focus.
  virtual void UserClick();
  // Space clicks the control, and the arrow keys move the focus among its parent's controls, instead of going to the
  // native control.
  virtual bool TakesArrowKeys() const { return false; }
  // Tab or an arrow key brought the focus here; called after OnEnter.
  virtual void EnteredByKeyboard() {}
  // Moves the focus of the control's form here.
  void TakeFocus();

 private:
  friend class TControl;
  std::vector<TControl*> controls_;
  int tabOrder_ = 0;
  bool tabStop_ = false;
};
