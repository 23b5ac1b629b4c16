#include "platform/win32/menu_views.h"

#include <unordered_map>

#include "platform/win32/form_view.h"
#include "platform/win32/win32_look.h"

namespace {

// WM_COMMAND names a menu item by a number alone, which the form's window looks up here: the numbers are the
// process's, as the menus they are given in are.
std::unordered_map<UINT, TWin32MenuItemView*>& Items() {
  static std::unordered_map<UINT, TWin32MenuItemView*> items;
  return items;
}

UINT NewCommand() {
  static UINT last = 0;
  return ++last;
}

}  // namespace

TWin32MainMenuView::TWin32MainMenuView(TMainMenu& menu)
    : bar_(CreateMenu()), form_(dynamic_cast<TWin32FormView*>(ViewOf(&menu.Form()))) {
  if (form_) form_->AttachMenu(bar_);
}

TWin32MainMenuView::~TWin32MainMenuView() {
  if (form_) form_->DetachMenu(bar_);
  DestroyMenu(bar_);
}

void TWin32MainMenuView::EnterKeyboardMode() {
  if (form_ && form_->Handle()) SendMessageW(form_->Handle(), WM_SYSCOMMAND, SC_KEYMENU, 0);
}

// A hidden window draws its bar as it is shown.
void TWin32MainMenuView::Redraw() const {
  if (form_ && IsWindowVisible(form_->Handle())) DrawMenuBar(form_->Handle());
}

TWin32MenuItemView::TWin32MenuItemView(TMenuItem& item) : item_(item), command_(NewCommand()) {
  bar_ = dynamic_cast<TWin32MainMenuView*>(ViewOf(&item.Menu()));
  if (item.ParentItem()) {
    if (auto* parent = dynamic_cast<TWin32MenuItemView*>(ViewOf(item.ParentItem()))) container_ = parent->Submenu();
  } else if (bar_) {
    container_ = bar_->Bar();
  }
  Items()[command_] = this;
  if (!container_) return;
  std::wstring caption = LiteralMnemonicWide(item.Caption());
  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_ID | MIIM_STRING | MIIM_STATE;
  info.wID = command_;
  info.dwTypeData = caption.data();
  info.fState = item.Checked() ? MFS_CHECKED : MFS_UNCHECKED;
  InsertMenuItemW(container_, static_cast<UINT>(GetMenuItemCount(container_)), TRUE, &info);
  if (bar_) bar_->Redraw();
}

TWin32MenuItemView::~TWin32MenuItemView() {
  Items().erase(command_);
  // Its menu goes with it.
  if (container_ && IsMenu(container_)) DeleteMenu(container_, command_, MF_BYCOMMAND);
}

HMENU TWin32MenuItemView::Submenu() {
  if (!submenu_ && container_) {
    submenu_ = CreatePopupMenu();
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_SUBMENU;
    info.hSubMenu = submenu_;
    SetMenuItemInfoW(container_, command_, FALSE, &info);
    if (bar_) bar_->Redraw();
  }
  return submenu_;
}

TWin32MenuItemView* TWin32MenuItemView::Find(UINT command) {
  const auto found = Items().find(command);
  return found == Items().end() ? nullptr : found->second;
}

void TWin32MenuItemView::Picked() { item_.UserPicked(); }

void TWin32MenuItemView::Update(UINT mask) {
  if (!container_) return;
  std::wstring caption = LiteralMnemonicWide(item_.Caption());
  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = mask;
  info.dwTypeData = caption.data();
  info.fState = item_.Checked() ? MFS_CHECKED : MFS_UNCHECKED;
  SetMenuItemInfoW(container_, command_, FALSE, &info);
  if (bar_ && container_ == bar_->Bar()) bar_->Redraw();
}
