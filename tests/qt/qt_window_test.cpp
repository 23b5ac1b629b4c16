// The form's window: its frame and stacking styles, its place on the screen, and closing it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <limits>

#include "qt_test_environment.h"

namespace {

// Long enough for the window to have settled after being shown or placed.
constexpr int SettledMs = 600;

// A shown window takes what a handler changed once the handler is done and the events it caused have come back.
void AfterTheHandler() { QTest::qWait(20); }

}  // namespace

TEST_F(QtFormTest, FrameAndStackingChangesKeepThePlaceTheSizeAndEveryWidgetsState) {
  QWidget* window = Window();
  auto* list = Find<QListWidget>("ListBox1");
  for (int code = 1; code <= 255; ++code) form_->ListBox1->Add(std::string(1, static_cast<char>(code)));
  form_->ListBox1->SetItemIndex(120);
  form_->ListBox1->SetTopIndex(100);
  form_->RadioButton2->SetChecked(true);
  form_->CheckBox1->SetChecked(true);
  form_->VediBarra1->SetChecked(false);
  form_->FocusControl(form_->ListBox1);

  struct Step {
    TFormBorderStyle border;
    TFormStyle style;
    QSize size;
  };
  const Step steps[] = {
      {bsSingle, fsNormal, {146, 186}},  // 154 by 218 outer, less 8 and 32 for the frame
      {bsSingle, fsStayOnTop, {146, 186}},
      {bsNone, fsStayOnTop, {154, 218}},
      {bsNone, fsNormal, {154, 218}},
  };
  for (const Step& step : steps) {
    form_->SetBorderStyle(step.border);
    form_->SetFormStyle(step.style);
    AfterTheHandler();
    SCOPED_TRACE(testing::Message() << "border " << step.border << ", style " << step.style);

    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_EQ(bool(flags & Qt::FramelessWindowHint), step.border == bsNone);
    EXPECT_EQ(bool(flags & Qt::WindowStaysOnTopHint), step.style == fsStayOnTop);
    if (step.border == bsSingle) {
      EXPECT_TRUE(flags & Qt::WindowTitleHint);
      EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
      EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
      EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
      EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    }
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->size(), step.size);
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_EQ(window->pos(), QPoint(300, 40));
    EXPECT_EQ(form_->Left(), 300);
    EXPECT_EQ(form_->Top(), 40);

    EXPECT_EQ(list->count(), 255);
    EXPECT_EQ(list->currentRow(), 120);
    EXPECT_EQ(list->indexAt(QPoint(1, 1)).row(), 100);
    EXPECT_TRUE(Find<QRadioButton>("RadioButton2")->isChecked());
    EXPECT_FALSE(Find<QRadioButton>("RadioButton1")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>("CheckBox1")->isChecked());
    EXPECT_FALSE(Find<QAction>("VediBarra1")->isChecked());
    EXPECT_TRUE(Find<QAction>("Fisso1")->isChecked());
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(QApplication::focusWidget(), list);
  }
  EXPECT_EQ(form_->ListBox1->ItemIndex(), 120);
  EXPECT_EQ(form_->ListBox1->TopIndex(), 100);
}

TEST_F(QtFormTest, AStoredHeightAtTheLimitsOfItsNumberGivesAWindowOfAtLeastOnePixel) {
  QWidget* window = Window();
  struct Case {
    TFormBorderStyle border;
    int height;
    int windowHeight;
  };
  for (const Case& c : {Case{bsSingle, std::numeric_limits<int>::min(), 1}, Case{bsSingle, 20, 1},
                        Case{bsNone, std::numeric_limits<int>::min(), 1}, Case{bsSingle, 155, 123}}) {
    SCOPED_TRACE(testing::Message() << "height " << c.height << ", border " << c.border);
    form_->SetBorderStyle(c.border);
    form_->SetHeight(c.height);
    AfterTheHandler();
    EXPECT_EQ(window->height(), c.windowHeight);
  }
}

TEST_F(QtFormTest, MovesByTheUserAreReportedAndPlacementsByTheProgramAreNot) {
  QWidget* window = Window();
  QTest::qWait(SettledMs);

  // What a window manager's drag looks like to Qt.
  window->move(420, 90);
  EXPECT_EQ(form_->Left(), 420);
  EXPECT_EQ(form_->Top(), 90);

  form_->SetBounds(10, 0, 162, 249);
  AfterTheHandler();
  EXPECT_EQ(window->pos(), QPoint(10, 0));
  EXPECT_EQ(window->size(), QSize(162, 249));
  form_->SetHeight(123);
  AfterTheHandler();
  EXPECT_EQ(window->pos(), QPoint(10, 0));
  EXPECT_EQ(window->size(), QSize(162, 123));
  EXPECT_EQ(Find<QWidget>("FixtureClient")->geometry(), QRect(0, 20, 162, 103));
  EXPECT_EQ(form_->Left(), 10);
  EXPECT_EQ(form_->Top(), 0);

  // While the window settles after a change of frame, the window manager's moves are not the user's: it is put
  // back where the form says, a few times.
  form_->SetBorderStyle(bsSingle);
  AfterTheHandler();
  window->move(14, 28);
  AfterTheHandler();
  EXPECT_EQ(window->pos(), QPoint(10, 0));
  EXPECT_EQ(form_->Left(), 10);
  EXPECT_EQ(form_->Top(), 0);

  // One that goes on moving it has the last word once the window has settled, and the form reads back where the
  // window came to rest.
  for (int move = 0; move < 5; ++move) window->move(30 + move, 50);
  EXPECT_EQ(form_->Left(), 10);
  QTest::qWait(SettledMs);
  EXPECT_NE(window->pos(), QPoint(10, 0));
  EXPECT_EQ(QPoint(form_->Left(), form_->Top()), window->pos());
}

TEST_F(QtFormTest, ClosingTheWindowIsTheQuitRequestAndTheWindowStays) {
  EXPECT_FALSE(Window()->close());
  EXPECT_TRUE(app_.Terminated());
  EXPECT_TRUE(Window()->isVisible());
}
