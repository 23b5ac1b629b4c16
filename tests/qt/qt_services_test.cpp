// The services of the Qt backend: modal boxes with timers ticking behind them, the message loop and its ends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <string>

#include "platform/dialogs.h"
#include "platform/exception.h"
#include "qt_test_environment.h"

namespace {

struct TSeenBox {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  bool okIsDefaultAndEscape = false;
  QRect geometry;
  QRect frame;
};

// Reads the modal box once it is up, then closes it as the user would.
void CloseBoxSoon(TSeenBox& seen, const std::function<void(QMessageBox&)>& close) {
  QTimer::singleShot(300, [&seen, close] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    for (QAbstractButton* button : box->buttons()) seen.buttons << button->text();
    seen.okIsDefaultAndEscape =
        box->defaultButton() == box->buttons().value(0) && box->escapeButton() == box->buttons().value(0);
    seen.geometry = box->geometry();
    seen.frame = box->frameGeometry();
    close(*box);
  });
}

}  // namespace

TEST_F(QtFormTest, MessageBoxesAreModalCentredWithOneOkAndTimersTickBehindThem) {
  form_->Timer1->SetInterval(50);
  form_->Timer1->SetEnabled(true);

  struct Case {
    const char* name;
    std::function<void()> show;
    std::function<void(QMessageBox&)> close;
    QString title;
    QString text;
    QMessageBox::Icon icon;
  };
  const Case cases[] = {
      {"information, closed with Esc", [] { MessageDlg("ASCII Runetab v.2.0 \x80", mtInformation); },
       [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, "Information",
       QString::fromUtf8("ASCII Runetab v.2.0 €"), QMessageBox::Information},
      {"plain, closed with Enter", [] { ShowMessage("Errore IniFile"); },
       [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, "ASCII Runetab - 32 bit", "Errore IniFile",
       QMessageBox::NoIcon},
      {"error of a handler, closed by its close box",
       [] { Application->Guarded([] { throw EOutOfResources("Not enough timers available"); }); },
       [](QMessageBox& box) { box.close(); }, "ASCII Runetab - 32 bit", "Not enough timers available.",
       QMessageBox::Critical},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSeenBox seen;
    CloseBoxSoon(seen, c.close);
    const int ticksBefore = form_->ticks;
    c.show();
    EXPECT_EQ(seen.title, c.title);
    EXPECT_EQ(seen.text, c.text);
    EXPECT_EQ(seen.icon, c.icon);
    EXPECT_EQ(seen.buttons, QStringList{"OK"});
    EXPECT_TRUE(seen.okIsDefaultAndEscape);
    EXPECT_GE(form_->ticks - ticksBefore, 2);
    EXPECT_LE((seen.frame.center() - QGuiApplication::primaryScreen()->geometry().center()).manhattanLength(), 2);
  }
}

TEST_F(QtFormTest, AMessageBoxWrapsItsTextToHalfTheScreenAtMost) {
  std::string text;
  for (int word = 0; word < 80; ++word) text += "parola ";
  TSeenBox seen;
  CloseBoxSoon(seen, [](QMessageBox& box) { box.accept(); });
  MessageDlg(text, mtInformation);
  EXPECT_LE(seen.geometry.width(), QGuiApplication::primaryScreen()->geometry().width() / 2);
  EXPECT_GT(seen.geometry.height(), 60);
}

TEST_F(QtFormTest, AQuitRequestBeforeTheLoopIsKeptAndEndsItAtOnce) {
  bool timedOut = false;
  QTimer::singleShot(5000, [&timedOut] {
    timedOut = true;
    QCoreApplication::exit(1);
  });
  app_.Terminate();
  QtTestBackend().RunMessageLoop();
  EXPECT_FALSE(timedOut);
}

class QtQuitSignalTest : public QtFormTest, public testing::WithParamInterface<int> {};

TEST_P(QtQuitSignalTest, EndsTheLoopAndTheFormIsDestroyedTheOrderlyWay) {
  int destroyed = 0;
  form_->destroyed = &destroyed;
  bool timedOut = false;
  QTimer::singleShot(5000, [&timedOut] {
    timedOut = true;
    QCoreApplication::exit(1);
  });
  std::raise(GetParam());
  app_.Run();
  EXPECT_FALSE(timedOut);
  EXPECT_TRUE(app_.Terminated());
  app_.DestroyForms();
  EXPECT_EQ(destroyed, 1);
  for (QWidget* widget : QApplication::allWidgets()) EXPECT_NE(widget->objectName(), QLatin1String("ListBox1"));
}

INSTANTIATE_TEST_SUITE_P(Signals, QtQuitSignalTest, testing::Values(SIGTERM, SIGINT, SIGHUP));

// After an end by a signal the program may show a box on its way out, as a failed save does; a further signal
// closes it, where nobody may be there to press OK.
TEST_P(QtQuitSignalTest, AfterTheEndBySignalABoxClosesOnTheNextSignal) {
  std::raise(GetParam());
  app_.Run();
  ASSERT_TRUE(app_.Terminated());
  bool shown = false;
  bool timedOut = false;
  QTimer::singleShot(300, [&shown] {
    shown = QApplication::activeModalWidget() != nullptr;
    std::raise(GetParam());
  });
  QTimer::singleShot(5000, [&timedOut] {
    timedOut = true;
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
  });
  MessageDlg("Problemi nel salvataggio settaggi!!!", mtError);
  EXPECT_TRUE(shown);
  EXPECT_FALSE(timedOut);
}

TEST_F(QtFormTest, ATimerOfNoIntervalIsNoTimer) {
  int ticks = 0;
  form_->Timer1->OnTimer = [&](TObject*) { ++ticks; };
  form_->Timer1->SetInterval(0);
  form_->Timer1->SetEnabled(true);
  QTest::qWait(30);
  EXPECT_EQ(ticks, 0);
}
