#include "platform/form.h"

#include "platform/application.h"
#include "platform/focus_order.h"
#include "platform/std_controls.h"

TForm::TForm(TComponent* owner, AnsiString name) : TWinControl(owner, std::move(name)) {
  SetVisible(false);
  Created();
}

TForm::~TForm() { DestroyComponents(); }

int TForm::ClientHeight() const {
  return Height() - FrameHeight(borderStyle_) - (menu_ ? MenuBarHeight : 0);
}

void TForm::SetClientHeight(int height) {
  SetHeight(height + FrameHeight(borderStyle_) + (menu_ ? MenuBarHeight : 0));
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
  if (style == borderStyle_) return;
  borderStyle_ = style;
  Notify(TChange::BorderStyle);
}

void TForm::SetFormStyle(TFormStyle style) {
  if (style == formStyle_) return;
  formStyle_ = style;
  Notify(TChange::FormStyle);
}

void TForm::Close() { Application->Terminate(); }

void TForm::FocusControl(TWinControl* control) {
  if (control == activeControl_) return;
  activeControl_ = control;
  Notify(TChange::Focus);
  if (control && control->OnEnter) control->OnEnter(control);
}

void TForm::FocusFirst() { FocusControl(NextTabStop(*this, nullptr, false)); }

void TForm::UserClicked(TControl& control) {
  Application->Guarded([&] { ClickControl(control); });
}

void TForm::ClickControl(TControl& control) {
  auto* windowed = dynamic_cast<TWinControl*>(&control);
  if (!windowed || !windowed->CanFocus()) return;
  if (auto* radio = dynamic_cast<TRadioButton*>(windowed)) {
    if (radio == activeControl_) return;
    FocusControl(radio);
    radio->SetChecked(true);
  } else if (auto* check = dynamic_cast<TCheckBox*>(windowed)) {
    FocusControl(check);
    check->SetChecked(!check->Checked());
  } else if (windowed->TabStop()) {
    FocusControl(windowed);
  }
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
  auto* button = dynamic_cast<TButtonControl*>(activeControl_);
  if (!button) return false;
  if (key == TKey::Space) {
    ClickControl(*button);
  } else {
    EnterByKeyboard(NextInGroup(*button, key == TKey::Left || key == TKey::Up));
  }
  return true;
}

// A radio button that the keyboard reaches is checked as it gets the focus, after its OnEnter.
void TForm::EnterByKeyboard(TWinControl* control) {
  if (!control) return;
  FocusControl(control);
  if (auto* radio = dynamic_cast<TRadioButton*>(control)) radio->SetChecked(true);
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
