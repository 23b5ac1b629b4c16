// The contract cases (tests/contract/) against the Qt peers, on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include "broken_backend.h"
#include "contract_cases.h"
#include "platform/application.h"
#include "platform/qt/native_view.h"
#include "qt_test_environment.h"

namespace {

// What the user reads of a text Qt takes a mnemonic in.
std::string Read(QString text) { return text.replace(QLatin1String("&&"), QLatin1String("&")).toStdString(); }

// Answers the contract cases from the live Qt widgets rather than from the layer's own fields, so
// a case can compare the two. Controls and forms are reached through their native peer, menu items
// by object name under their form's window.
class TQtProbe final : public TNativeProbe {
 public:
  void Settle(unsigned milliseconds) override { QTest::qWait(static_cast<int>(milliseconds)); }

  std::string Text(const TComponent& component) override {
    if (auto* form = dynamic_cast<const TForm*>(&component)) return Window(*form)->windowTitle().toStdString();
    // A menu item's QAction is found by name, a control's widget through its peer. A null result
    // fails every qobject_cast below and ends as "<no text>".
    QObject* object = dynamic_cast<const TMenuItem*>(&component) ? Find(component) : WidgetOf(component);
    // Label text is returned as it stands; the other kinds pass through Read, so an action text
    // "Fisso && fermo" comes back as "Fisso & fermo".
    if (auto* label = qobject_cast<QLabel*>(object)) return label->text().toStdString();
    if (auto* group = qobject_cast<QGroupBox*>(object)) return Read(group->title());
    if (auto* button = qobject_cast<QAbstractButton*>(object)) return Read(button->text());
    if (auto* action = qobject_cast<QAction*>(object)) return Read(action->text());
    return "<no text>";
  }

  bool Checked(const TComponent& component) override {
    QObject* object = dynamic_cast<const TMenuItem*>(&component) ? Find(component) : WidgetOf(component);
    if (auto* button = qobject_cast<QAbstractButton*>(object)) return button->isChecked();
    if (auto* action = qobject_cast<QAction*>(object)) return action->isChecked();
    return false;
  }

  std::vector<std::string> Rows(const TListBox& list) override {
    std::vector<std::string> rows;
    QListWidget* widget = ListOf(list);
    for (int row = 0; row < widget->count(); ++row) rows.push_back(widget->item(row)->text().toStdString());
    return rows;
  }

  int SelectedRow(const TListBox& list) override {
    const QList<QListWidgetItem*> selected = ListOf(list)->selectedItems();
    // Asks for the selection, not the current row, because Qt can keep a current row with nothing
    // selected; -1 means none.
    return selected.isEmpty() ? -1 : ListOf(list)->row(selected.first());
  }

  // The bar's value serves as a row number, which holds while the list scrolls by whole items: a
  // value of 40 means row 40 is on top.
  int TopRow(const TListBox& list) override { return ListOf(list)->verticalScrollBar()->value(); }

  std::string Focused(const TForm&) override {
    QWidget* focus = QApplication::focusWidget();
    // Focus belongs to the whole application, so the form is not consulted; an empty string means
    // no widget has it.
    return focus ? focus->objectName().toStdString() : std::string();
  }

  std::pair<int, int> Corner(const TForm& form) override {
    const QPoint at = Window(form)->windowHandle()->framePosition();
    return {at.x(), at.y()};
  }

  bool HasCaptionBar(const TForm& form) override {
    return !(Window(form)->windowFlags() & Qt::FramelessWindowHint);
  }

  bool StaysOnTop(const TForm& form) override {
    return (Window(form)->windowFlags() & Qt::WindowStaysOnTopHint) != 0;
  }

  std::string Hint(const TControl& control) override {
    QWidget* widget = WidgetOf(control);
    return widget ? widget->toolTip().toStdString() : std::string();
  }

  bool Enabled(const TControl& control) override { return WidgetOf(control)->isEnabled(); }
  // Qt counts a widget as visible only if its ancestors are shown too.
  bool Visible(const TControl& control) override { return WidgetOf(control)->isVisible(); }

  TColor ColorAt(const TControl& control, int x, int y) override {
    // The whole window is grabbed, not the control alone, so the pixel includes whatever is
    // painted behind or over the control at that point.
    QWidget* window = Window(FormOf(control));
    const QImage image = window->grab().toImage();
    const QColor color = image.pixelColor(WidgetOf(control)->mapTo(window, QPoint(x, y)));
    // Red goes in the high byte and blue in the low one: yellow (255, 255, 0) gives 0xFFFF00.
    return static_cast<TColor>(color.red() << 16 | color.green() << 8 | color.blue());
  }

  // Near the left edge, where a button's mark is: the part of it that a press hits whatever its text.
  void Click(const TControl& control) override {
    QWidget* widget = WidgetOf(control);
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, widget->height() / 2));
  }

  void ScrollTo(const TListBox& list, int top) override { ListOf(list)->verticalScrollBar()->setValue(top); }
  // The key is sent straight to the list, whichever widget has the focus.
  void PressDown(const TListBox& list) override { QTest::keyClick(ListOf(list), Qt::Key_Down); }

 private:
  static QWidget* WidgetOf(const TComponent& component) {
    const auto* view = dynamic_cast<const TQtNativeView*>(NativePeer(component));
    return view ? view->Widget() : nullptr;
  }
  static QWidget* Window(const TForm& form) { return WidgetOf(form); }
  // A case may make a form of its own: a component is looked for on its form.
  static const TForm& FormOf(const TComponent& component) {
    // A menu item has no control parent to climb, so its form comes from its menu.
    if (auto* item = dynamic_cast<const TMenuItem*>(&component)) return item->Menu().Form();
    const auto* control = dynamic_cast<const TControl*>(&component);
    while (control->Parent()) control = control->Parent();
    // A cast to a reference throws std::bad_cast if the topmost parent is not a form.
    return dynamic_cast<const TForm&>(*control);
  }
  static QObject* Find(const TComponent& component) {
    // The search covers all descendants and gives null when no object bears the name.
    return Window(FormOf(component))->findChild<QObject*>(QString::fromStdString(component.Name()));
  }
  static QListWidget* ListOf(const TListBox& list) { return qobject_cast<QListWidget*>(WidgetOf(list)); }
};

// One case on a new form of its own.
std::vector<std::string> RunCase(TBackend& backend, const TContractCase& contractCase) {
  // The window must be active before the case runs, since focus queries depend on it. Failures are
  // returned instead of reported here, so one caller can report them and another can require them.
  TApplication app(backend);
  TContractForm* form = nullptr;
  app.CreateForm(form);
  QWidget* window = ViewOf(form)->Widget();
  window->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(window));
  TQtProbe probe;
  TContractCheck check;
  contractCase.run(*form, probe, check);
  return check.failures;
}

class QtContract : public ::testing::TestWithParam<TContractCase> {};

TEST_P(QtContract, ThePeersShowWhatTheLayerHolds) {
  // Each failure is added separately and is not fatal, so one run lists them all.
  for (const std::string& failure : RunCase(QtTestBackend(), GetParam())) ADD_FAILURE() << failure;
}

// The cases catch a peer that drops what it is given: one that never shows a button's mark, one that forgets the
// list's top row.
TEST(QtContractCatches, BrokenPeers) {
  TBrokenBackend broken(QtTestBackend());
  for (const TContractCase& contractCase : ContractCases()) {
    const std::string name = contractCase.name;
    // Only the two cases aimed at the dropped behaviour must fail; the others prove nothing about
    // this backend.
    if (name != "Checks" && name != "SelectionAndTopRow") continue;
    EXPECT_FALSE(RunCase(broken, contractCase).empty()) << name << " passes with a broken peer";
  }
}

// The case's own name becomes the test's suffix, as in ".../Checks", so names must be unique and
// hold only characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Cases, QtContract, ::testing::ValuesIn(ContractCases()),
                         [](const ::testing::TestParamInfo<TContractCase>& param) { return param.param.name; });

}  // namespace
