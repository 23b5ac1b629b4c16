#include "platform/control.h"

#include <algorithm>

#include "platform/form.h"

TControl::TControl(TComponent* owner, AnsiString name) : TComponent(owner, std::move(name)) {
  font_.OnChange = [this] { Notify(TChange::Font); };
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent_) std::erase(parent_->controls_, this);
  parent_ = parent;
  if (parent_) parent_->controls_.push_back(this);
}

TForm* TControl::ParentForm() {
  TControl* control = this;
  while (control->parent_) control = control->parent_;
  return dynamic_cast<TForm*>(control);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  AcceptBounds(left, top, width, height);
  Notify(TChange::Bounds);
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
  Notify(TChange::Caption);
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  Notify(TChange::Visible);
}

void TControl::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Notify(TChange::Enabled);
}

void TControl::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Notify(TChange::Color);
}

void TControl::SetHint(const AnsiString& hint) {
  if (hint == hint_) return;
  hint_ = hint;
  Notify(TChange::Hint);
}

void TControl::SetShowHint(bool showHint) {
  if (showHint == showHint_) return;
  showHint_ = showHint;
  Notify(TChange::ShowHint);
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
