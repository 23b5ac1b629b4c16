#include "platform/qt/menu_views.h"

#include "platform/qt/form_view.h"
#include "platform/qt/menu_bar_font.h"
#include "platform/qt/qt_look.h"

TMainMenuView::TMainMenuView(TMainMenu& menu) : bar_(new QMenuBar) {
  bar_->setObjectName(QString::fromStdString(menu.Name()));
  // Inside the window, whatever global menu the desktop offers: the window's layout counts on it.
  bar_->setNativeMenuBar(false);
  FitMenuBarFont(*bar_.get(), TForm::MenuBarHeight);
  if (auto* form = dynamic_cast<TFormView*>(ViewOf(&menu.Form()))) {
    bar_->setParent(form->Widget());
    form->AttachMenuBar(bar_.get());
    bar_->show();
  }
}

TMenuItemView::TMenuItemView(TMenuItem& item)
    : item_(item), action_(new QAction(LiteralMnemonicString(item.Caption()))) {
  action_->setObjectName(QString::fromStdString(item.Name()));
  QObject::connect(action_.get(), &QAction::triggered, action_.get(), [this] { Picked(); });
  if (item.ParentItem()) {
    if (auto* parent = dynamic_cast<TMenuItemView*>(ViewOf(item.ParentItem()))) container_ = parent->Submenu();
  } else if (auto* menu = dynamic_cast<TMainMenuView*>(ViewOf(&item.Menu()))) {
    container_ = menu->Bar();
  }
  if (container_) {
    action_->setParent(container_);
    container_->addAction(action_.get());
  }
  ApplyChecked();
}

void TMenuItemView::SetCaption(const AnsiString& caption) {
  action_->setText(LiteralMnemonicString(caption));
  if (submenu_.get()) submenu_->setTitle(action_->text());
}

QMenu* TMenuItemView::Submenu() {
  if (!submenu_.get()) {
    submenu_.Reset(new QMenu(action_->text(), container_));
    submenu_->setObjectName(action_->objectName() + QLatin1String("Menu"));
    action_->setMenu(submenu_.get());
  }
  return submenu_.get();
}

void TMenuItemView::ApplyChecked() {
  action_->setCheckable(item_.Checkable());
  action_->setChecked(item_.Checked());
}

void TMenuItemView::Picked() {
  const QPointer<QAction> action = action_.get();
  item_.UserPicked();
  // A checkable action toggles itself before it reports the trigger; the item alone decides the mark.
  if (action) ApplyChecked();
}
