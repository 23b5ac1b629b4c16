/*
 * Installs a factory that Qt asks for an object's accessible interface. A radio button gets one
 * that answers from the button's current text and check state, and a form window gets the plain
 * widget interface with the window role. For other objects the factory returns null, which leaves
 * the choice to Qt.
 */
#include "platform/qt/accessible_roles.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "platform/qt/form_view.h"
#include "platform/qt/program_checked_buttons.h"

namespace {

// Qt names a button a radio button only while it is auto-exclusive, which ours are not: the layer decides.
class TAccessibleRadioButton : public QAccessibleWidget {
 public:
  explicit TAccessibleRadioButton(TProgramCheckedRadioButton* button)
      : QAccessibleWidget(button, QAccessible::RadioButton), button_(button) {}

  QString text(QAccessible::Text kind) const override {
    // The base class does not look at a button's text, so without this the name could be empty.
    return kind == QAccessible::Name ? button_->text() : QAccessibleWidget::text(kind);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = button_->isChecked();
    return state;
  }

  QStringList actionNames() const override { return {pressAction()}; }

  void doAction(const QString& actionName) override {
    // The press becomes a click on the button; the mark is not set here.
    if (actionName == pressAction()) button_->click();
  }

 private:
  TProgramCheckedRadioButton* button_;
};

QAccessibleInterface* AccessibleFor(const QString&, QObject* object) {
  if (auto* radio = dynamic_cast<TProgramCheckedRadioButton*>(object)) return new TAccessibleRadioButton(radio);
  if (auto* window = dynamic_cast<TFormWindow*>(object)) return new QAccessibleWidget(window, QAccessible::Window);
  return nullptr;
}

}  // namespace

void InstallAccessibleRoles() { QAccessible::installFactory(AccessibleFor); }
