#include "platform/qt/menu_views.h"

#include "platform/qt/form_view.h"
#include "platform/qt/menu_bar_font.h"
#include "platform/qt/qt_look.h"

TMainMenuView::TMainMenuView(TMainMenu& menu, const TViewLookup& find) : bar_(new QMenuBar) {
  bar_->setObjectName(QString::fromStdString(menu.Name()));
  // Inside the window, whatever global menu the desktop offers: the window's layout counts on it.
  bar_->setNativeMenuBar(false);
  FitMenuBarFont(*bar_.get(), TForm::MenuBarHeight);
  if (auto* form = dynamic_cast<TFormView*>(find(&menu.Form()))) {
    bar_->setParent(form->Widget());
    form->AttachMenuBar(bar_.get());
    bar_->show();
  }
}

void TMainMenuView::Apply(TChange change) {
  switch (change) {
    case TChange::Bounds:
    case TChange::Bevels:
    case TChange::Caption:
    case TChange::Visible:
    case TChange::Enabled:
    case TChange::Color:
    case TChange::Font:
    case TChange::Checked:
    case TChange::BorderStyle:
    case TChange::FormStyle:
    case TChange::Focus:
    case TChange::ItemsCleared:
    case TChange::ItemAdded:
    case TChange::ItemIndex:
    case TChange::TopIndex:
    case TChange::Hint:
    case TChange::ShowHint:
    case TChange::FocusControl:
      break;
  }
}

TMenuItemView::TMenuItemView(TMenuItem& item, const TViewLookup& find)
    : item_(item), action_(new QAction(LiteralMnemonicString(item.Caption()))) {
  action_->setObjectName(QString::fromStdString(item.Name()));
  QObject::connect(action_.get(), &QAction::triggered, action_.get(), [this] { Picked(); });
  if (item.ParentItem()) {
    if (auto* parent = dynamic_cast<TMenuItemView*>(find(item.ParentItem()))) container_ = parent->Submenu();
  } else if (auto* menu = dynamic_cast<TMainMenuView*>(find(&item.Menu()))) {
    container_ = menu->Bar();
  }
  if (container_) {
    action_->setParent(container_);
    container_->addAction(action_.get());
  }
  ApplyChecked();
}

void TMenuItemView::Apply(TChange change) {
  switch (change) {
    case TChange::Caption:
      action_->setText(LiteralMnemonicString(item_.Caption()));
      if (submenu_.get()) submenu_->setTitle(action_->text());
      break;
    case TChange::Checked:
      ApplyChecked();
      break;
    // Not sent by a menu item.
    case TChange::Bounds:
    case TChange::Bevels:
    case TChange::Visible:
    case TChange::Enabled:
    case TChange::Color:
    case TChange::Font:
    case TChange::BorderStyle:
    case TChange::FormStyle:
    case TChange::Focus:
    case TChange::ItemsCleared:
    case TChange::ItemAdded:
    case TChange::ItemIndex:
    case TChange::TopIndex:
    case TChange::Hint:
    case TChange::ShowHint:
    case TChange::FocusControl:
      break;
  }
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
