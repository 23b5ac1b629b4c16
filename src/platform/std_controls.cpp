#include "platform/std_controls.h"

#include <algorithm>

#include "platform/runtime.h"
#include "platform/form.h"

TLabel::TLabel(TComponent* owner, AnsiString name, TWinControl* parent) : TControl(owner, std::move(name)) {
  SetParent(parent);
  peer_ = MakeControlPeer(*this);
  SendState();
  TextChanged();
}

void TLabel::SendOwnState() { peer_->SetFocusControl(focusControl_); }

void TLabel::SetBounds(int left, int top, int width, int height) {
  TControl::SetBounds(left, top, peer_ ? peer_->TextWidth(Caption(), Font()) : width, height);
}

void TLabel::SetFocusControl(TWinControl* control) {
  if (control == focusControl_) return;
  focusControl_ = control;
  Tell([&] { peer_->SetFocusControl(focusControl_); });
}

TPanel::TPanel(TComponent* owner, AnsiString name, TWinControl* parent) : TWinControl(owner, std::move(name)) {
  SetParent(parent);
  peer_ = MakeControlPeer(*this);
  SendState();
}

void TPanel::SendOwnState() { peer_->SetBevels(bevelOuter_, bevelInner_); }

void TPanel::SetBevels(TBevelCut outer, TBevelCut inner) {
  if (outer == bevelOuter_ && inner == bevelInner_) return;
  bevelOuter_ = outer;
  bevelInner_ = inner;
  Tell([&] { peer_->SetBevels(bevelOuter_, bevelInner_); });
}

TGroupBox::TGroupBox(TComponent* owner, AnsiString name, TWinControl* parent) : TWinControl(owner, std::move(name)) {
  SetParent(parent);
  MakeControlPeer(*this);
  SendState();
}

bool TButtonControl::StoreChecked(bool checked) {
  if (checked == checked_) return false;
  checked_ = checked;
  if (peer_) Tell([&] { peer_->SetChecked(checked_); });
  return true;
}

void TButtonControl::SendOwnState() {
  if (peer_) peer_->SetChecked(checked_);
}

void TButtonControl::NativeClicked() {
  if (Telling()) return;
  if (TForm* form = ParentForm()) form->UserClicked(*this);
}

TRadioButton::TRadioButton(TComponent* owner, AnsiString name, TWinControl* parent)
    : TButtonControl(owner, std::move(name)) {
  SetParent(parent);
  SetButtonPeer(MakeControlPeer(*this));
  SendState();
}

void TRadioButton::SetChecked(bool checked) {
  if (!StoreChecked(checked)) return;
  SetTabStop(checked);
  if (!checked || !Parent()) return;
  for (TControl* sibling : Parent()->Controls()) {
    auto* radio = dynamic_cast<TRadioButton*>(sibling);
    if (radio && radio != this) radio->SetChecked(false);
  }
}

void TRadioButton::UserClick() {
  if (Focused()) return;
  TakeFocus();
  SetChecked(true);
}

TCheckBox::TCheckBox(TComponent* owner, AnsiString name, TWinControl* parent) : TButtonControl(owner, std::move(name)) {
  SetParent(parent);
  SetTabStop(true);
  SetButtonPeer(MakeControlPeer(*this));
  SendState();
}

void TCheckBox::SetChecked(bool checked) {
  if (StoreChecked(checked) && OnClick) OnClick(this);
}

void TCheckBox::UserClick() {
  TakeFocus();
  SetChecked(!Checked());
}

TListBox::TListBox(TComponent* owner, AnsiString name, TWinControl* parent) : TWinControl(owner, std::move(name)) {
  SetParent(parent);
  SetTabStop(true);
  peer_ = MakeControlPeer(*this);
  SendState();
}

void TListBox::SendOwnState() {
  peer_->SetRows(items_);
  peer_->SetItemIndex(itemIndex_);
  peer_->SetTopIndex(topIndex_);
}

void TListBox::TextChanged() {
  if (peer_ && !items_.empty()) Tell([&] { SendOwnState(); });
}

void TListBox::Clear() {
  if (items_.empty()) return;
  items_.clear();
  itemIndex_ = -1;
  topIndex_ = 0;
  Tell([&] { peer_->ClearRows(); });
}

void TListBox::Add(const AnsiString& row) {
  items_.push_back(row);
  Tell([&] { peer_->AddRow(row); });
}

void TListBox::SetItemIndex(int index) {
  if (index < -1 || index >= static_cast<int>(items_.size())) index = -1;
  if (index == itemIndex_) return;
  itemIndex_ = index;
  Tell([&] { peer_->SetItemIndex(itemIndex_); });
}

void TListBox::SetTopIndex(int index) {
  index = std::clamp(index, 0, std::max(0, static_cast<int>(items_.size()) - 1));
  if (index == topIndex_) return;
  topIndex_ = index;
  Tell([&] { peer_->SetTopIndex(topIndex_); });
}

void TListBox::NativeSelected(int index) {
  if (Telling()) return;
  if (index >= -1 && index < static_cast<int>(items_.size())) itemIndex_ = index;
}

void TListBox::NativeScrolled(int topIndex) {
  if (Telling()) return;
  if (topIndex >= 0 && topIndex < std::max(1, static_cast<int>(items_.size()))) topIndex_ = topIndex;
}

void TListBox::UserMouseMoved(int x, int y) {
  if (OnMouseMove) TRuntime::Guarded([&] { OnMouseMove(this, x, y); });
}
