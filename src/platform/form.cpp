#include "platform/form.h"

#include <algorithm>
#include <limits>

#include "platform/application.h"
#include "platform/focus_order.h"

TForm::TForm(TComponent* owner, AnsiString name) : TWinControl(owner, std::move(name)) {
  SetVisible(false);
  peer_ = MakeControlPeer(*this);
}

TForm::~TForm() { DestroyComponents(); }

namespace {

int Clamped(long long value) {
  return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

TRect TForm::MenuBarBounds() const {
  const int border = FrameWidth(borderStyle_) / 2;
  return {Clamped(static_cast<long long>(Left()) + border),
          Clamped(static_cast<long long>(Top()) + FrameHeight(borderStyle_) - border), ClientWidth(), MenuBarHeight};
}

int TForm::ClientWidth() const { return Clamped(static_cast<long long>(Width()) - FrameWidth(borderStyle_)); }

void TForm::SetClientWidth(int width) { SetWidth(Clamped(static_cast<long long>(width) + FrameWidth(borderStyle_))); }

void TForm::SetClientHeight(int height) {
  SetHeight(Clamped(static_cast<long long>(height) + FrameHeight(borderStyle_) + (menu_ ? MenuBarHeight : 0)));
}

int TForm::InnerWidth() const { return std::max(1, ClientWidth()); }

int TForm::InnerHeight() const {
  return std::max(1, Clamped(static_cast<long long>(Height()) - FrameHeight(borderStyle_)));
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
  if (style == borderStyle_) return;
  borderStyle_ = style;
  if (peer_) peer_->SetBorderStyle(borderStyle_);
}

void TForm::SetFormStyle(TFormStyle style) {
  if (style == formStyle_) return;
  formStyle_ = style;
  if (peer_) peer_->SetFormStyle(formStyle_);
}

void TForm::Close() { Application->Terminate(); }

void TForm::FocusControl(TWinControl* control) {
  if (control == activeControl_) return;
  activeControl_ = control;
  if (peer_) peer_->SetActiveControl(activeControl_);
  if (control && control->OnEnter) control->OnEnter(control);
}

void TForm::FocusFirst() { FocusControl(NextTabStop(*this, nullptr, false)); }

void TForm::UserClicked(TWinControl& control) {
  Application->Guarded([&] { ClickControl(control); });
}

void TForm::ClickControl(TWinControl& control) {
  if (control.CanFocus()) control.UserClick();
}

bool TForm::UserKeyPressed(TKey key, bool shift) {
  bool handled = false;
  Application->Guarded([&] { handled = MoveFocus(key, shift); });
  return handled;
}

bool TForm::MoveFocus(TKey key, bool shift) {
  if (key == TKey::Tab) {
    EnterByKeyboard(NextTabStop(*this, activeControl_, shift));
    return true;
  }
  if (!activeControl_ || !activeControl_->TakesArrowKeys()) return false;
  if (key == TKey::Space) {
    ClickControl(*activeControl_);
  } else {
    EnterByKeyboard(NextInGroup(*activeControl_, key == TKey::Left || key == TKey::Up));
  }
  return true;
}

void TForm::EnterByKeyboard(TWinControl* control) {
  if (!control) return;
  FocusControl(control);
  control->EnteredByKeyboard();
}

void TForm::UserMoved(int left, int top) { AcceptBounds(left, top, Width(), Height()); }

void TForm::UserCloseRequested() {
  Application->Guarded([&] { Close(); });
}

void TForm::DoCreate() {
  if (OnCreate) Application->Guarded([&] { OnCreate(this); });
}

void TForm::DoDestroy() {
  if (destroyed_) return;
  destroyed_ = true;
  if (OnDestroy) Application->Guarded([&] { OnDestroy(this); });
}
