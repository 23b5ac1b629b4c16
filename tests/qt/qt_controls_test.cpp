// The controls of a form, driven through the real Qt widgets: what the user does reaches the component layer, and
// the widgets show only what the layer holds.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

#include "platform/qt/hint_style.h"
#include "qt_test_environment.h"

namespace {

QString Utf8(const char* text) { return QString::fromUtf8(text); }

QString FocusName() {
  QWidget* focus = QApplication::focusWidget();
  return focus ? focus->objectName() : QString();
}

QRect GeometryIn(const QWidget* widget, const QWidget* ancestor) {
  return QRect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
}

}  // namespace

TEST_F(QtFormTest, WidgetsSitWhereTheComponentsSayInTheirColoursAndFonts) {
  QWidget* window = Window();
  auto* client = Find<QWidget>("FixtureClient");
  auto* bar = Find<QMenuBar>("MainMenu1");
  auto* list = Find<QListWidget>("ListBox1");
  auto* group = Find<QGroupBox>("GroupBox1");
  auto* label = Find<QLabel>("Label1");
  auto* panel = Find<QWidget>("Panel1");
  auto* radio = Find<QRadioButton>("RadioButton2");

  // No frame: the window is the outer size; the menu bar's 20 pixels leave a 198 pixel client area.
  EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(window->size(), QSize(154, 218));
  EXPECT_EQ(window->pos(), QPoint(300, 40));
  EXPECT_EQ(window->windowTitle(), Utf8("ASCII Runetab"));
  EXPECT_EQ(window->windowIconText(), Utf8("ASCII Runetab - 32 bit"));
  EXPECT_FALSE(window->windowIcon().isNull());
  EXPECT_EQ(bar->geometry(), QRect(0, 0, 154, 20));
  EXPECT_EQ(client->geometry(), QRect(0, 20, 154, 198));
  EXPECT_EQ(GeometryIn(list, client), QRect(2, 23, 149, 76));
  EXPECT_EQ(GeometryIn(group, client), QRect(2, 111, 148, 80));
  EXPECT_EQ(radio->parentWidget(), group);
  EXPECT_EQ(radio->geometry(), QRect(6, 37, 106, 17));

  // The label is as wide as its text and lies behind every windowed sibling; later siblings lie in front.
  EXPECT_EQ(label->width(), label->sizeHint().width());
  EXPECT_LT(label->width(), 134);
  const QObjectList stack = client->children();
  EXPECT_EQ(stack.indexOf(label), 0);
  EXPECT_LT(stack.indexOf(panel), stack.indexOf(group));
  EXPECT_LT(group->children().indexOf(Find<QCheckBox>("CheckBox1")), group->children().indexOf(radio));

  EXPECT_EQ(list->font().family(), Utf8("DejaVu Sans Mono"));
  EXPECT_EQ(list->font().pixelSize(), 16);
  EXPECT_EQ(group->font().family(), Utf8("Arial"));
  EXPECT_TRUE(group->font().bold());
  EXPECT_EQ(group->font().pixelSize(), 13);
  EXPECT_EQ(group->title(), Utf8(" Caratteri "));
  EXPECT_EQ(list->palette().color(QPalette::Base), QColor(0, 0, 0));
  EXPECT_EQ(list->palette().color(QPalette::Text), QColor(255, 255, 255));
  EXPECT_EQ(group->palette().color(QPalette::Window), QColor(0, 128, 128));
  EXPECT_EQ(radio->palette().color(QPalette::WindowText), QColor(255, 255, 0));
  EXPECT_EQ(client->palette().color(QPalette::Window), QColor(0, 128, 0));
  EXPECT_TRUE(group->autoFillBackground());
  // clNone: the form's green.
  EXPECT_TRUE(panel->autoFillBackground());
  EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(0, 128, 0));
  EXPECT_FALSE(label->autoFillBackground());

  for (int code = 1; code <= 255; ++code)
    form_->ListBox1->Add(std::string(1, static_cast<char>(code)) + "  Alt " + std::to_string(code));
  QTest::qWait(50);
  const QImage shot = window->grab().toImage();
  // Green form below the list, teal group right of its controls, black list right of its rows.
  EXPECT_EQ(shot.pixelColor(152, 20 + 104), QColor(0, 128, 0));
  EXPECT_EQ(shot.pixelColor(140, 20 + 150), QColor(0, 128, 128));
  EXPECT_EQ(shot.pixelColor(110, 20 + 90), QColor(0, 0, 0));
}

TEST_F(QtFormTest, ClicksOnTheButtonsGoToTheLayerAndTheMarksFollowIt) {
  auto* radio1 = Find<QRadioButton>("RadioButton1");
  auto* radio2 = Find<QRadioButton>("RadioButton2");
  auto* check = Find<QCheckBox>("CheckBox1");
  const auto rightEdge = [](QWidget* widget) { return QPoint(widget->width() - 2, widget->height() / 2); };

  // Far right of "Solo Estesi", well away from its text, still counts as a click on it.
  QTest::mouseClick(radio2, Qt::LeftButton, {}, rightEdge(radio2));
  EXPECT_TRUE(form_->RadioButton2->Checked());
  EXPECT_EQ(form_->ActiveControl(), form_->RadioButton2);
  EXPECT_EQ(form_->entered, std::vector<std::string>{"RadioButton2"});
  EXPECT_TRUE(radio2->isChecked());
  EXPECT_FALSE(radio1->isChecked());
  EXPECT_EQ(FocusName(), Utf8("RadioButton2"));

  // A click on the radio button that has the focus changes nothing; Qt would uncheck a non-exclusive one.
  QSignalSpy toggled(radio2, &QAbstractButton::toggled);
  QTest::mouseClick(radio2, Qt::LeftButton, {}, rightEdge(radio2));
  EXPECT_EQ(toggled.count(), 0);
  EXPECT_TRUE(radio2->isChecked());
  EXPECT_EQ(form_->entered, std::vector<std::string>{"RadioButton2"});

  QTest::mouseClick(check, Qt::LeftButton, {}, rightEdge(check));
  EXPECT_TRUE(form_->CheckBox1->Checked());
  EXPECT_TRUE(check->isChecked());
  EXPECT_EQ(form_->checkBoxClicks, 1);
  EXPECT_EQ(FocusName(), Utf8("CheckBox1"));
  QTest::mouseClick(check, Qt::LeftButton);
  EXPECT_FALSE(form_->CheckBox1->Checked());
  EXPECT_FALSE(check->isChecked());

  // Set by the program: the widgets follow, and no handler runs.
  form_->RadioButton1->SetChecked(true);
  form_->CheckBox1->SetChecked(true);
  EXPECT_TRUE(radio1->isChecked());
  EXPECT_FALSE(radio2->isChecked());
  EXPECT_TRUE(check->isChecked());
  EXPECT_EQ(form_->entered, (std::vector<std::string>{"RadioButton2", "CheckBox1"}));
}

TEST_F(QtFormTest, NavigationKeysGoThroughTheLayerAndTheQtFocusFollows) {
  ASSERT_EQ(FocusName(), Utf8("ListBox1"));
  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* focus;
  };
  const Step steps[] = {
      {Qt::Key_Tab, {}, "RadioButton1"},  // the checked radio button
      {Qt::Key_Tab, {}, "CheckBox1"},     // an unchecked radio button is no tab stop
      {Qt::Key_Tab, {}, "ListBox1"},      // wrapping
      {Qt::Key_Tab, Qt::ShiftModifier, "CheckBox1"},
      {Qt::Key_Right, {}, "RadioButton1"},  // arrows go round the group, tab stop or not
      {Qt::Key_Down, {}, "RadioButton2"},
      {Qt::Key_Up, {}, "RadioButton1"},
      {Qt::Key_Left, {}, "CheckBox1"},
      {Qt::Key_Backtab, Qt::ShiftModifier, "RadioButton1"},  // checked by the Up key
  };
  for (const Step& step : steps) {
    QTest::keyClick(QApplication::focusWidget(), step.key, step.modifiers);
    EXPECT_EQ(FocusName(), Utf8(step.focus)) << "after key " << step.key;
    ASSERT_NE(form_->ActiveControl(), nullptr);
    EXPECT_EQ(form_->ActiveControl()->Name(), step.focus);
  }
  const std::vector<std::string> entered{"RadioButton1", "CheckBox1",    "CheckBox1", "RadioButton1",
                                         "RadioButton2", "RadioButton1", "CheckBox1", "RadioButton1"};
  EXPECT_EQ(form_->entered, entered);
  EXPECT_TRUE(Find<QRadioButton>("RadioButton1")->isChecked());
  EXPECT_FALSE(Find<QRadioButton>("RadioButton2")->isChecked());

  // Space on the check box is the layer's click.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(FocusName(), Utf8("CheckBox1"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_TRUE(form_->CheckBox1->Checked());
  EXPECT_TRUE(Find<QCheckBox>("CheckBox1")->isChecked());
  EXPECT_EQ(form_->checkBoxClicks, 1);

  // In the list the arrows are the list's own: the selection moves, the focus stays.
  for (int code = 1; code <= 10; ++code) form_->ListBox1->Add(std::string(1, static_cast<char>(64 + code)));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(FocusName(), Utf8("ListBox1"));
  auto* list = Find<QListWidget>("ListBox1");
  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(FocusName(), Utf8("ListBox1"));
  EXPECT_GE(list->currentRow(), 1);
  EXPECT_EQ(form_->ListBox1->ItemIndex(), list->currentRow());
}

TEST_F(QtFormTest, MenuPicksReachTheItemsAndTheMarksAreTheItemsOwn) {
  auto* bar = Find<QMenuBar>("MainMenu1");
  QStringList onBar;
  for (QAction* action : bar->actions()) onBar << action->objectName();
  EXPECT_EQ(onBar, (QStringList{"File1", "Opzioni1", "Info1"}));
  EXPECT_NE(Find<QAction>("File1")->menu(), nullptr);
  EXPECT_EQ(Find<QAction>("Info1")->menu(), nullptr);

  // The handler toggles the mark: the action shows each new state.
  auto* vediBarra = Find<QAction>("VediBarra1");
  ASSERT_TRUE(vediBarra->isChecked());
  vediBarra->trigger();
  EXPECT_FALSE(form_->VediBarra1->Checked());
  EXPECT_FALSE(vediBarra->isChecked());
  vediBarra->trigger();
  EXPECT_TRUE(form_->VediBarra1->Checked());
  EXPECT_TRUE(vediBarra->isChecked());

  // The handler leaves the mark: Qt's own toggle is undone.
  auto* fisso = Find<QAction>("Fisso1");
  fisso->trigger();
  EXPECT_EQ(form_->fissoPicks, 1);
  EXPECT_TRUE(fisso->isChecked());
  EXPECT_EQ(fisso->text(), Utf8("Fisso && fermo"));

  // Never checked: no check box at all.
  EXPECT_FALSE(Find<QAction>("Esci1")->isCheckable());

  // On the bar, "File" only opens its menu, and "Info..." acts at once.
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(Find<QAction>("File1")).center());
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
  EXPECT_EQ(QApplication::activePopupWidget()->objectName(), Utf8("File1Menu"));
  QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(Find<QAction>("Info1")).center());
  EXPECT_EQ(form_->infoPicks, 1);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(QtFormTest, ListRowsAreShownInTheCodePageOfTheListsFont) {
  auto* list = Find<QListWidget>("ListBox1");
  for (const char* row : {"\x01  Alt 1", "\x7f  Alt 127", "\x80  Alt 128"}) form_->ListBox1->Add(row);
  const auto rows = [list] {
    QStringList texts;
    for (int row = 0; row < list->count(); ++row) texts << list->item(row)->text();
    return texts;
  };
  EXPECT_EQ(rows(), (QStringList{Utf8("☺  Alt 1"), Utf8("⌂  Alt 127"), Utf8("Ç  Alt 128")}));

  form_->ListBox1->Font().SetName("Arial");
  EXPECT_EQ(rows(), (QStringList{Utf8("\x01  Alt 1"), Utf8("\x7f  Alt 127"), Utf8("€  Alt 128")}));
  EXPECT_EQ(list->font().family(), Utf8("Arial"));

  form_->ListBox1->Font().SetName("Terminal");
  EXPECT_EQ(rows().last(), Utf8("Ç  Alt 128"));
  form_->ListBox1->Clear();
  EXPECT_EQ(list->count(), 0);
}

// Each style puts its own margins around a row (Breeze 6 px); the rows stay the layer's height under every style the
// desktop may give, so that four Terminal rows show in the designed list. Breeze is Qt 6's only where KDE's style
// for it is installed (Debian 13's kde-style-breeze).
TEST_F(QtFormTest, ListRowsAreAsHighAsTheLayerSaysUnderEveryStyle) {
  auto* list = Find<QListWidget>("ListBox1");
  for (int code = 1; code <= 40; ++code) form_->ListBox1->Add(std::string(1, static_cast<char>(code)));
  // The backend puts the desktop's style inside its own; each style here is given as the desktop's would be.
  const QString desktopStyle = qobject_cast<QProxyStyle*>(QApplication::style())->baseStyle()->name();
  const QStringList installed = QStyleFactory::keys();
  struct TFace {
    const char* name;
    int points;
    int rowHeight;
  };
  for (const char* style : {"Fusion", "Windows", "Breeze"}) {
    if (!installed.contains(Utf8(style), Qt::CaseInsensitive)) continue;
    SCOPED_TRACE(style);
    QApplication::setStyle(new THintTimingStyle(Utf8(style)));
    for (const TFace& face : {TFace{"Arial", 16, 24}, TFace{"Terminal", 12, 19}}) {
      SCOPED_TRACE(face.name);
      form_->ListBox1->Font().SetName(face.name);
      form_->ListBox1->Font().SetSize(face.points);
      ASSERT_EQ(form_->ListBox1->ItemHeight(), face.rowHeight);
      const QRect first = list->visualItemRect(list->item(0));
      EXPECT_EQ(first.top(), 0);
      EXPECT_EQ(first.height(), face.rowHeight);
      EXPECT_EQ(list->visualItemRect(list->item(1)).top() - first.top(), face.rowHeight);
    }
    EXPECT_LT(list->visualItemRect(list->item(3)).top(), list->viewport()->height()) << "the fourth row is hidden";
  }
  QApplication::setStyle(new THintTimingStyle(desktopStyle));
}

TEST_F(QtFormTest, TheListFollowsTheProgramAndReportsTheUser) {
  auto* list = Find<QListWidget>("ListBox1");
  for (int code = 1; code <= 255; ++code) form_->ListBox1->Add(std::string(1, static_cast<char>(code)));

  form_->ListBox1->SetItemIndex(7);
  EXPECT_EQ(list->currentRow(), 7);
  EXPECT_TRUE(list->item(7)->isSelected());
  form_->ListBox1->SetTopIndex(100);
  EXPECT_EQ(list->indexAt(QPoint(1, 1)).row(), 100);
  form_->ListBox1->SetItemIndex(-1);
  EXPECT_TRUE(list->selectedItems().isEmpty());

  list->verticalScrollBar()->setValue(40);
  EXPECT_EQ(form_->ListBox1->TopIndex(), 40);
  EXPECT_EQ(list->indexAt(QPoint(1, 1)).row(), 40);

  // A press on a row takes the focus through the layer; Qt still selects the row.
  form_->FocusControl(form_->CheckBox1);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(42)).center());
  EXPECT_EQ(form_->ListBox1->ItemIndex(), 42);
  EXPECT_EQ(form_->ActiveControl(), form_->ListBox1);
  EXPECT_EQ(FocusName(), Utf8("ListBox1"));

  const int moves = form_->listMouseMoves;
  QTest::mouseMove(list->viewport(), QPoint(20, 20));
  QTest::mouseMove(list->viewport(), QPoint(30, 25));
  EXPECT_EQ(form_->listMouseMoves, moves + 2);
}

// A list emptied and filled again shows its first row, however far the user had scrolled it.
TEST_F(QtFormTest, AListRebuiltFromEmptyStartsAtItsFirstRow) {
  auto* list = Find<QListWidget>("ListBox1");
  const auto fill = [this](int first) {
    for (int code = first; code <= 255; ++code) form_->ListBox1->Add(std::string(1, static_cast<char>(code)));
  };
  fill(1);
  QTest::qWait(20);
  list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
  ASSERT_GT(list->indexAt(QPoint(1, 1)).row(), 200);

  form_->ListBox1->Clear();
  fill(128);
  QTest::qWait(20);
  EXPECT_EQ(form_->ListBox1->TopIndex(), 0);
  EXPECT_EQ(list->verticalScrollBar()->value(), 0);
  EXPECT_EQ(list->indexAt(QPoint(1, 1)).row(), 0);
}

// What a screen reader hears of each control, beyond its role and text.
TEST_F(QtFormTest, ScreenReadersHearNamesDescriptionsFocusableControlsAndCheckableItems) {
  const auto accessible = [this](const char* name) {
    return QAccessible::queryAccessibleInterface(Find<QObject>(name));
  };
  const struct {
    const char* name;
    bool focusable;
  } controls[] = {{"ListBox1", true},   {"RadioButton1", true}, {"RadioButton2", true}, {"CheckBox1", true},
                  {"Label1", false},    {"Panel1", false},      {"GroupBox1", false}};
  for (const auto& control : controls) {
    EXPECT_EQ(accessible(control.name)->state().focusable, control.focusable) << control.name;
  }

  // The list is called by its heading, whatever the heading says.
  EXPECT_EQ(accessible("ListBox1")->text(QAccessible::Name), Utf8("Chr    Codice Keypad"));
  form_->Label1->SetCaption("Chr    Keypad Code");
  EXPECT_EQ(accessible("ListBox1")->text(QAccessible::Name), Utf8("Chr    Keypad Code"));

  // The usage hint describes the list while it is on.
  form_->ListBox1->SetHint("Tieni premuto <ALT>");
  EXPECT_TRUE(accessible("ListBox1")->text(QAccessible::Description).isEmpty());
  form_->ListBox1->SetShowHint(true);
  EXPECT_EQ(accessible("ListBox1")->text(QAccessible::Description), Utf8("Tieni premuto <ALT>"));
  form_->ListBox1->SetShowHint(false);
  EXPECT_TRUE(accessible("ListBox1")->text(QAccessible::Description).isEmpty());

  // An item that takes a check mark is checkable before it is ever checked; one that takes none is not.
  form_->Esci1->SetCheckable(true);
  QAccessibleInterface* fileMenu = accessible("File1Menu");
  ASSERT_EQ(fileMenu->childCount(), 1);
  EXPECT_TRUE(fileMenu->child(0)->state().checkable);
  EXPECT_FALSE(fileMenu->child(0)->state().checked);
  form_->Esci1->SetCheckable(false);
  EXPECT_FALSE(fileMenu->child(0)->state().checkable);
}

// The keyboard focus cue shows on the teal group: the caption's colour runs along the top of the caption's frame.
TEST_F(QtFormTest, KeyboardFocusIsPlainlyVisibleOnTheButtons) {
  const QColor yellow(255, 255, 0);
  const auto dotsAbove = [yellow](QAbstractButton* button, QStyle::SubElement caption) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect frame = button->style()->subElementRect(caption, &option, button);
    const QImage shot = button->grab().toImage();
    int dots = 0;
    for (int x = frame.left(); x <= frame.right(); ++x) dots += shot.pixelColor(x, frame.top()) == yellow;
    return std::pair(dots, frame.width());
  };
  auto* radio = Find<QRadioButton>("RadioButton1");
  auto* check = Find<QCheckBox>("CheckBox1");
  EXPECT_EQ(dotsAbove(radio, QStyle::SE_RadioButtonFocusRect).first, 0) << "no cue without the focus";

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(FocusName(), Utf8("RadioButton1"));
  const auto [radioDots, radioWidth] = dotsAbove(radio, QStyle::SE_RadioButtonFocusRect);
  EXPECT_GE(radioDots, radioWidth / 3);
  EXPECT_EQ(dotsAbove(check, QStyle::SE_CheckBoxFocusRect).first, 0);

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(FocusName(), Utf8("CheckBox1"));
  const auto [checkDots, checkWidth] = dotsAbove(check, QStyle::SE_CheckBoxFocusRect);
  EXPECT_GE(checkDots, checkWidth / 3);
  EXPECT_EQ(dotsAbove(radio, QStyle::SE_RadioButtonFocusRect).first, 0);
}

TEST_F(QtFormTest, TheListsHintPopsUpOnlyWhileShowHintIsOn) {
  auto* list = Find<QListWidget>("ListBox1");
  const QString hint = Utf8("Tieni premuto <ALT> mentre digiti €");
  form_->ListBox1->SetHint("Tieni premuto <ALT> mentre digiti \x80");
  EXPECT_TRUE(list->toolTip().isEmpty());
  QTest::mouseMove(list->viewport(), QPoint(40, 30));
  QTest::qWait(1200);
  EXPECT_FALSE(QToolTip::isVisible());

  form_->ListBox1->SetShowHint(true);
  EXPECT_EQ(list->toolTip(), hint);
  EXPECT_EQ(list->toolTipDuration(), 2500);
  EXPECT_EQ(list->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
  QTest::mouseMove(list->viewport(), QPoint(50, 35));
  ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000));
  EXPECT_EQ(QToolTip::text(), hint);

  // A hint that Qt would read as markup still shows its own characters.
  form_->ListBox1->SetHint("<b>ALT</b>");
  QTextDocument shown;
  shown.setHtml(list->toolTip());
  EXPECT_EQ(shown.toPlainText(), Utf8("<b>ALT</b>"));

  form_->ListBox1->SetShowHint(false);
  EXPECT_TRUE(list->toolTip().isEmpty());
}

// A dead key and a letter, or an input method, deliver composed text; type-ahead takes it as it takes a key's text.
TEST_F(QtFormTest, TypeAheadTakesComposedTextIgnoringCase) {
  auto* list = Find<QListWidget>("ListBox1");
  for (const char* row : {"E  Alt 69", "e  Alt 101", "\x88  Alt 136", "\xd2  Alt 210"}) form_->ListBox1->Add(row);
  form_->FocusControl(form_->ListBox1);
  // What the platform's input context asks before it composes for the focused widget.
  QInputMethodQueryEvent query(Qt::ImEnabled);
  QApplication::sendEvent(list, &query);
  ASSERT_TRUE(query.value(Qt::ImEnabled).toBool()) << "the keyboard's composed text never reaches it";

  struct Case {
    const char* composed;
    int row;
  };
  // A new search starts below the selected row and wraps; case does not count.
  for (const Case& step : {Case{"ê", 2}, Case{"Ê", 3}, Case{"Ê", 2}}) {
    QInputMethodEvent event;
    event.setCommitString(Utf8(step.composed));
    QApplication::sendEvent(list, &event);
    EXPECT_EQ(form_->ListBox1->ItemIndex(), step.row) << step.composed;
    // Each is a search of its own, as after a pause.
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
  }
}
