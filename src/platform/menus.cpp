#include "platform/menus.h"

#include <algorithm>

#include "platform/runtime.h"
#include "platform/form.h"

TMainMenu::TMainMenu(TComponent* owner, AnsiString name, TForm& form) : TComponent(owner, std::move(name)), form_(form) {
  form_.SetMenu(this);
  peer_ = MakePeer(*this);
}

TMainMenu::~TMainMenu() {
  if (form_.Menu() == this) form_.SetMenu(nullptr);
}

TMenuItem::TMenuItem(TComponent* owner, AnsiString name, TMainMenu& menu, TMenuItem* parentItem)
    : TComponent(owner, std::move(name)), menu_(menu), parentItem_(parentItem) {
  (parentItem_ ? parentItem_->items_ : menu_.items_).push_back(this);
  peer_ = MakePeer(*this);
}

TMenuItem::~TMenuItem() { std::erase(parentItem_ ? parentItem_->items_ : menu_.items_, this); }

void TMenuItem::SetCaption(const AnsiString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  Tell([&] { peer_->SetCaption(caption_); });
}

void TMenuItem::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  if (checked) checkable_ = true;
  Tell([&] { peer_->SetChecked(checked_, checkable_); });
}

void TMenuItem::SetCheckable(bool checkable) {
  if (checkable == checkable_) return;
  checkable_ = checkable;
  Tell([&] { peer_->SetChecked(checked_, checkable_); });
}

void TMenuItem::Click() {
  if (OnClick) OnClick(this);
}

void TMenuItem::UserPicked() {
  TRuntime::Guarded([&] { Click(); });
}
