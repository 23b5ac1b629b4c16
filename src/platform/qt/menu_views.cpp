#include "platform/qt/menu_views.h"

#include <QKeyEvent>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <algorithm>

#include "platform/qt/form_view.h"
#include "platform/qt/menu_bar_font.h"
#include "platform/qt/qt_look.h"

namespace {

// The desktop's style on the bar, with two changes. Fusion and the GTK style mark a menu of the bar only while it is
// open; in the keyboard mode the bar has the focus and its current menu is drawn as an open one, so that the user
// sees where the arrows start. And an item is never higher than the bar leaves it (Breeze's are 22 px at any font,
// and Qt moves an item that sticks out of the bar into its overflow button).
class TMenuBarStyle final : public QProxyStyle {
 public:
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                         const QWidget* widget) const override {
    QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
    if (const auto* bar = qobject_cast<const QMenuBar*>(widget); bar && type == CT_MenuBarItem) {
      size.setHeight(std::min(size.height(), MenuBarItemRoom(*bar)));
    }
    return size;
  }

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    if (element == CE_MenuBarItem && widget && widget->hasFocus() && (option->state & State_Selected)) {
      if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
        QStyleOptionMenuItem shown(*item);
        shown.state |= State_Sunken;
        QProxyStyle::drawControl(element, &shown, painter, widget);
        return;
      }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }
};

}  // namespace

void TMenuBar::actionEvent(QActionEvent* event) {
  QMenuBar::actionEvent(event);
  FitMenuBarFont(*this);
}

void TMenuBar::resizeEvent(QResizeEvent* event) {
  QMenuBar::resizeEvent(event);
  FitMenuBarFont(*this);
}

// Qt enters the keyboard mode on a tap of Alt alone, which its filter on the window sees as Alt's shortcut check
// and then Alt's release, and has no call for it: the bar is told that tap.
void TMenuBar::EnterKeyboardMode() {
  if (activeAction()) return;
  QKeyEvent check(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
  eventFilter(window(), &check);
  eventFilter(window(), &release);
}

TQtMainMenuView::TQtMainMenuView(TMainMenu& menu) : bar_(new TMenuBar) {
  bar_->setObjectName(QString::fromStdString(menu.Name()));
  // Inside the window, whatever global menu the desktop offers: the window's layout counts on it.
  bar_->setNativeMenuBar(false);
  auto* style = new TMenuBarStyle;
  style->setParent(bar_.get());
  bar_->setStyle(style);
  if (auto* form = dynamic_cast<TQtFormView*>(ViewOf(&menu.Form()))) {
    bar_->setParent(form->Widget());
    form->AttachMenuBar(bar_.get());
    bar_->show();
  }
}

TQtMenuItemView::TQtMenuItemView(TMenuItem& item)
    : item_(item), action_(new QAction(LiteralMnemonicString(item.Caption()))) {
  action_->setObjectName(QString::fromStdString(item.Name()));
  QObject::connect(action_.get(), &QAction::triggered, action_.get(), [this] { Picked(); });
  if (item.ParentItem()) {
    if (auto* parent = dynamic_cast<TQtMenuItemView*>(ViewOf(item.ParentItem()))) container_ = parent->Submenu();
  } else if (auto* menu = dynamic_cast<TQtMainMenuView*>(ViewOf(&item.Menu()))) {
    container_ = menu->Bar();
  }
  if (container_) {
    action_->setParent(container_);
    container_->addAction(action_.get());
  }
  ApplyChecked();
}

void TQtMenuItemView::SetCaption(const AnsiString& caption) {
  action_->setText(LiteralMnemonicString(caption));
  if (submenu_.get()) submenu_->setTitle(action_->text());
}

QMenu* TQtMenuItemView::Submenu() {
  if (!submenu_.get()) {
    submenu_.Reset(new QMenu(action_->text(), container_));
    submenu_->setObjectName(action_->objectName() + QLatin1String("Menu"));
    action_->setMenu(submenu_.get());
  }
  return submenu_.get();
}

void TQtMenuItemView::ApplyChecked() {
  action_->setCheckable(item_.Checkable());
  action_->setChecked(item_.Checked());
}

void TQtMenuItemView::Picked() {
  const QPointer<QAction> action = action_.get();
  item_.UserPicked();
  // A checkable action toggles itself before it reports the trigger; the item alone decides the mark.
  if (action) ApplyChecked();
}
