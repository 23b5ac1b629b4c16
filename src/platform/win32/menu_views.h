#pragma once

#include "platform/menus.h"
#include "platform/win32/native_view.h"

class TWin32FormView;

// The form's menu bar.
class TWin32MainMenuView final : public TMainMenuPeer, public TWin32NativeView {
 public:
  explicit TWin32MainMenuView(TMainMenu& menu);
  ~TWin32MainMenuView() override;

  HMENU Bar() const { return bar_; }
  // Draws the bar again after a change of its items.
  void Redraw() const;
  // What the system does for F10 itself.
  void EnterKeyboardMode() override;

 private:
  HMENU bar_;
  TWin32FormView* form_ = nullptr;
};

// An item on the bar or in a menu. An item that gets child items opens a menu of them; picking any other item is
// reported to it, and its check mark shows only what the item holds.
class TWin32MenuItemView final : public TMenuItemPeer, public TWin32NativeView {
 public:
  explicit TWin32MenuItemView(TMenuItem& item);
  ~TWin32MenuItemView() override;
  void SetCaption(const AnsiString&) override { Update(MIIM_STRING); }
  void SetChecked(bool, bool) override { Update(MIIM_STATE); }

  HMENU Submenu();
  // The item that a menu command names, or null.
  static TWin32MenuItemView* Find(UINT command);
  void Picked();

 private:
  void Update(UINT mask);

  TMenuItem& item_;
  const TWin32MainMenuView* bar_ = nullptr;
  HMENU container_ = nullptr;
  HMENU submenu_ = nullptr;
  UINT command_;
};
