// alt_entry_target: another program with a text field, for the Alt + keypad tests. It takes the focus when shown
// and prints one line per happening on standard output:
//   ready                       the field is shown and focused
//   key <keysym hex> <alt 0|1>  a key press reached the field
//   text <monotonic us> <text>  the field's whole text, after each change (UTF-8)
//   shortcut                    its Alt+F shortcut fired
// With RUNETAB_TARGET_MENU_BAR set, the field sits below a menu bar, as in most programs: Qt gives the bar the
// keyboard on a tap of Alt alone, which Alt's release after an entry must not read as.
// With RUNETAB_TARGET_STALL_MS set, it stops that long on each press of Alt: a slow client, which handles what is
// queued for it (a change of the keyboard map, the key) only well after it was sent.
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTimer>
#include <cstdio>

namespace {

long long MonotonicMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

void Say(const QByteArray& line) {
  std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

class TLoggingField : public QLineEdit {
 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const bool alt = (event->modifiers() & Qt::AltModifier) != 0;
    Say("key " + QByteArray::number(event->nativeVirtualKey(), 16) + (alt ? " 1" : " 0"));
    if (event->key() == Qt::Key_Alt) usleep(static_cast<useconds_t>(qEnvironmentVariableIntValue("RUNETAB_TARGET_STALL_MS")) * 1000);
    QLineEdit::keyPressEvent(event);
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow window;
  // After the window, so that it goes first and leaves the window's children.
  TLoggingField field;
  QWidget* shown = &field;
  if (qEnvironmentVariableIsSet("RUNETAB_TARGET_MENU_BAR")) {
    window.menuBar()->addMenu(QStringLiteral("Edit"))->addAction(QStringLiteral("Nothing"));
    window.setCentralWidget(&field);
    shown = &window;
  }
  shown->setWindowTitle(QStringLiteral("Alt entry target"));
  field.setMinimumWidth(400);
  QObject::connect(&field, &QLineEdit::textChanged, [](const QString& text) {
    Say("text " + QByteArray::number(MonotonicMicroseconds()) + " " + text.toUtf8());
  });
  QShortcut shortcut(QKeySequence(QStringLiteral("Alt+F")), &field);
  QObject::connect(&shortcut, &QShortcut::activated, [] { Say("shortcut"); });
  shown->move(100, 300);
  shown->show();
  shown->activateWindow();
  QTimer::singleShot(0, &field, [&field] {
    field.setFocus();
    Say("ready");
  });
  return QApplication::exec();
}
