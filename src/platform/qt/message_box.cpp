#include "platform/qt/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "platform/qt/qt_look.h"

namespace {

// QMessageBox settles its size, wrapping its text, only as it is shown; it is centred after that, and again when
// it first becomes active, by which time the window manager has framed it and the frame is known.
// A modal box asks for no minimise button; a window manager that gives one to every dialog all the same would
// minimise the box's window with it, so a minimised box comes back at once, and its window with it.
class TCentredMessageBox : public QMessageBox {
 public:
  // A box of the active window stays in front of it, also when that window is kept on top.
  explicit TCentredMessageBox(const TRect& monitor)
      : QMessageBox(QApplication::activeWindow()), monitor_(monitor.Left, monitor.Top, monitor.Width, monitor.Height) {}

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    Centre();
  }

  void changeEvent(QEvent* event) override {
    QMessageBox::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !framed_) {
      framed_ = true;
      Centre();
    }
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
      QTimer::singleShot(0, this, [this] {
        showNormal();
        activateWindow();
      });
    }
  }

 private:
  void Centre() {
    const QPoint centre = monitor_.center();
    const QPoint at = centre - QRect(QPoint(0, 0), frameGeometry().size()).center();
    if (at != pos()) move(at);
  }

  QRect monitor_;
  bool framed_ = false;
};

QMessageBox::Icon ToQIcon(TMessageIcon icon) {
  switch (icon) {
    case TMessageIcon::Information:
      return QMessageBox::Information;
    case TMessageIcon::Error:
      return QMessageBox::Critical;
    case TMessageIcon::None:
      return QMessageBox::NoIcon;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

void ShowModalMessageBox(const TMessageBox& box, const TRect& monitor) {
  TCentredMessageBox dialog(monitor);
  dialog.setWindowTitle(CaptionString(box.Caption));
  dialog.setTextFormat(Qt::PlainText);
  dialog.setText(CaptionString(box.Text));
  dialog.setIcon(ToQIcon(box.Icon));
  QPushButton* ok = dialog.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  dialog.setDefaultButton(ok);
  dialog.setEscapeButton(ok);
  dialog.exec();
}
