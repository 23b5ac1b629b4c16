#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/menus.h"
#include "platform/qt/native_view.h"

// The form's menu bar; the keyboard mode that a tap of Alt gives it (Qt's own) F10 gives it too. Its font fits its
// items whole into it whenever they or its width change.
class TMenuBar final : public QMenuBar {
 public:
  void EnterKeyboardMode();

 protected:
  void actionEvent(QActionEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
};

class TQtMainMenuView final : public TMainMenuPeer, public TQtNativeView {
 public:
  explicit TQtMainMenuView(TMainMenu& menu);
  void EnterKeyboardMode() override { bar_->EnterKeyboardMode(); }

  QMenuBar* Bar() const { return bar_.get(); }

 private:
  TOwned<TMenuBar> bar_;
};

// An item on the bar or in a menu. An item that gets child items opens a menu of them; picking any other item is
// reported to it, and its check mark shows only what the item holds.
class TQtMenuItemView final : public TMenuItemPeer, public TQtNativeView {
 public:
  explicit TQtMenuItemView(TMenuItem& item);
  void SetCaption(const AnsiString& caption) override;
  void SetChecked(bool, bool) override { ApplyChecked(); }

  QMenu* Submenu();

 private:
  void ApplyChecked();
  void Picked();

  TMenuItem& item_;
  QPointer<QWidget> container_;
  // Declared before the action, so the action goes first.
  TOwned<QMenu> submenu_;
  TOwned<QAction> action_;
};
