#pragma once

#include <vector>

#include "platform/component.h"

class TForm;
class TMenuItem;

// A form's menu bar; the items without a parent item stand on the bar itself.
class TMainMenu : public TComponent {
 public:
  TMainMenu(TComponent* owner, AnsiString name, TForm& form);
  ~TMainMenu() override;

  TForm& Form() const { return form_; }
  const std::vector<TMenuItem*>& Items() const { return items_; }

  // The bar takes the keyboard, as F10 gives it.
  void EnterKeyboardMode() {
    Tell([&] { peer_->EnterKeyboardMode(); });
  }

 private:
  friend class TMenuItem;
  TForm& form_;
  TMainMenuPeer* peer_ = nullptr;
  std::vector<TMenuItem*> items_;
};

// Picking an item never changes its own check mark; only the program does.
class TMenuItem : public TComponent {
 public:
  TMenuItem(TComponent* owner, AnsiString name, TMainMenu& menu, TMenuItem* parentItem = nullptr);
  ~TMenuItem() override;

  TMainMenu& Menu() const { return menu_; }
  TMenuItem* ParentItem() const { return parentItem_; }
  const std::vector<TMenuItem*>& Items() const { return items_; }

  const AnsiString& Caption() const { return caption_; }
  void SetCaption(const AnsiString& caption);
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  // An item that takes a check mark keeps the mark's place in its menu, and says it can be checked, also while it
  // is unchecked. One that the program checks takes it from then on.
  bool Checkable() const { return checkable_; }
  void SetCheckable(bool checkable);

  // Runs OnClick when the item has one.
  void Click();
  // The user picked the item in the native menu.
  void UserPicked();

  TNotifyEvent OnClick;

 private:
  TMenuItemPeer* peer_ = nullptr;
  TMainMenu& menu_;
  TMenuItem* parentItem_;
  std::vector<TMenuItem*> items_;
  AnsiString caption_;
  bool checked_ = false;
  bool checkable_ = false;
};
