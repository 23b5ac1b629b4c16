#include "platform/control.h"

#include <algorithm>

#include "platform/form.h"

TControl::TControl(TComponent* owner, AnsiString name) : TComponent(owner, std::move(name)) {
  font_.OnChange = [this] {
    if (controlPeer_) Tell([&] { controlPeer_->SetFont(font_); });
    TextChanged();
  };
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent_) std::erase(parent_->controls_, this);
  parent_ = parent;
  if (parent_) parent_->controls_.push_back(this);
  if (!controlPeer_) return;
  Tell([&] { controlPeer_->SetVisible(OnScreen()); });
  SendColor();
}

TForm* TControl::ParentForm() {
  TControl* control = this;
  while (control->parent_) control = control->parent_;
  return dynamic_cast<TForm*>(control);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  AcceptBounds(left, top, width, height);
  if (controlPeer_) Tell([&] { controlPeer_->SetBounds(left_, top_, width_, height_); });
}

void TControl::AcceptBounds(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
}

void TControl::SetCaption(const AnsiString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  if (controlPeer_) Tell([&] { controlPeer_->SetCaption(caption_); });
  TextChanged();
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (controlPeer_) Tell([&] { controlPeer_->SetVisible(OnScreen()); });
}

void TControl::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (controlPeer_) Tell([&] { controlPeer_->SetEnabled(enabled_); });
}

void TControl::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  SendColor();
}

TColor TControl::ShownColor() const {
  if (color_ != clNone) return color_;
  return parent_ ? parent_->ShownColor() : clBtnFace;
}

// The controls that take their parent's colour follow it.
void TControl::SendColor() {
  if (controlPeer_) Tell([&] { controlPeer_->SetColor(ShownColor()); });
  const auto* windowed = dynamic_cast<const TWinControl*>(this);
  if (!windowed) return;
  for (TControl* control : windowed->Controls()) {
    if (control->color_ == clNone) control->SendColor();
  }
}

void TControl::SetHint(const AnsiString& hint) {
  if (hint == hint_) return;
  hint_ = hint;
  if (controlPeer_) Tell([&] { controlPeer_->SetHint(hint_); });
}

void TControl::SetShowHint(bool showHint) {
  if (showHint == showHint_) return;
  showHint_ = showHint;
  if (controlPeer_) Tell([&] { controlPeer_->SetShowHint(showHint_); });
}

void TControl::NativeMade() { SendState(); }

void TControl::SendState() {
  if (!controlPeer_) return;
  Tell([&] {
    controlPeer_->SetBounds(left_, top_, width_, height_);
    controlPeer_->SetCaption(caption_);
    controlPeer_->SetFont(font_);
    controlPeer_->SetColor(ShownColor());
    controlPeer_->SetEnabled(enabled_);
    controlPeer_->SetHint(hint_);
    controlPeer_->SetShowHint(showHint_);
    SendOwnState();
    controlPeer_->SetVisible(OnScreen());
  });
}

TWinControl::TWinControl(TComponent* owner, AnsiString name) : TControl(owner, std::move(name)) {}

bool TWinControl::CanFocus() const {
  for (const TControl* control = this; control; control = control->Parent()) {
    if (!control->Enabled() || !control->Visible()) return false;
  }
  return true;
}

bool TWinControl::Focused() {
  TForm* form = ParentForm();
  return form && form->ActiveControl() == this;
}

void TWinControl::UserClick() {
  if (TabStop()) TakeFocus();
}

void TWinControl::TakeFocus() {
  if (TForm* form = ParentForm()) form->FocusControl(this);
}
