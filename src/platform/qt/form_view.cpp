#include "platform/qt/form_view.h"

#include <QCloseEvent>
#include <QWindow>
#include <algorithm>

#include "platform/os/display.h"
#include "platform/os/x11/x11_activation.h"
#include "platform/qt/qt_environment.h"
#include "platform/qt/qt_look.h"
#include "platform/qt/window_manager.h"

namespace {

const TPaletteRoles ClientRoles{{QPalette::Window}, {QPalette::WindowText}};

}  // namespace

// The process's as the application's title is: the backend's SetTitle gives it, and every form's window shows it.
QString& ProgramTitle() {
  static QString title;
  return title;
}

TFormWindow::TFormWindow(TForm& form) : QWidget(nullptr, Qt::Window), form_(form) {}

void TFormWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  form_.UserCloseRequested();
}

void TFormWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (onMoved) onMoved();
}

void TFormWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  form_.NativeWindowShown();
}

bool TFormWindow::focusNextPrevChild(bool) { return true; }

TQtFormView::TQtFormView(TForm& form)
    : form_(form), window_(new TFormWindow(form)), client_(new QWidget(window_.get())) {
  const QString name = QString::fromStdString(form.Name());
  window_->setObjectName(name);
  client_->setObjectName(name + QLatin1String("Client"));
  window_->setFocusPolicy(Qt::NoFocus);
  client_->setFocusPolicy(Qt::NoFocus);
  window_->setWindowFlags(Flags());
  window_->setWindowTitle(CaptionString(form.Caption()));
  window_->onMoved = [this] { OnMoved(); };
  ApplyLook();
  ApplyGeometry();
}

void TQtFormView::SetCaption(const AnsiString& caption) { window_->setWindowTitle(CaptionString(caption)); }

void TQtFormView::SetVisible(bool visible) {
  if (visible) {
    Show();
  } else {
    window_->hide();
  }
}

void TQtFormView::AttachMenuBar(QMenuBar* bar) {
  menuBar_ = bar;
  bar->setFixedHeight(TForm::MenuBarHeight);
  LayOut();
}

Qt::WindowFlags TQtFormView::Flags() const {
  Qt::WindowFlags flags = Qt::Window;
  if (form_.BorderStyle() == bsNone) {
    flags |= Qt::FramelessWindowHint;
  } else {
    // Exactly these buttons: no maximise box.
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
             Qt::WindowCloseButtonHint;
  }
  if (form_.FormStyle() == fsStayOnTop) flags |= Qt::WindowStaysOnTopHint;
  return flags;
}

// A hidden window takes each change at once. A shown one takes the frame, size and place that a handler sets in
// one step once the handler is done, so it never shows a size or place in between.
void TQtFormView::ApplyGeometryLater(bool newFrame) {
  framePending_ = framePending_ || newFrame;
  if (!window_->isVisible()) {
    ApplyGeometry();
    return;
  }
  if (geometryPending_) return;
  geometryPending_ = true;
  QTimer::singleShot(0, window_.get(), [this] { ApplyGeometry(); });
}

// The window manager keeps the frame's corner across a new frame only for a window placed by that corner
// (north-west gravity); one that Qt has resized is placed by its client area (static gravity), which a new frame
// leaves where it was, shifting the corner. So the new size comes first, then the corner, then the frame.
void TQtFormView::ApplyGeometry() {
  geometryPending_ = false;
  ApplySize();
  PlaceFrame();
  if (framePending_) {
    framePending_ = false;
    ApplyFlags();
  }
}

void TQtFormView::ApplySize() {
  window_->setFixedSize(form_.InnerWidth(), form_.InnerHeight());
  LayOut();
}

void TQtFormView::LayOut() {
  const QSize size = window_->size();
  const int barHeight = menuBar_ ? TForm::MenuBarHeight : 0;
  if (menuBar_) menuBar_->setGeometry(0, 0, size.width(), barHeight);
  client_->setGeometry(0, barHeight, size.width(), std::max(0, size.height() - barHeight));
}

// QWidget::setWindowFlags would hide the window and show it again, which takes the activation away and lets Qt
// and the window manager move it. The window that exists takes its new frame and stacking as it is, keeping its
// place, its activation and all its widgets. On Wayland, where the place is the compositor's anyway, a window's
// decoration is settled when its surface is made, so a new frame takes a new surface; so does a title bar that the
// window manager would not add in place. One that it would not take away in place takes a new window, placed by
// the frame's corner before it is shown.
void TQtFormView::ApplyFlags() {
  const bool placesWindows = PlacesWindows(RunningWindowSystem());
  const bool wasFramed = !(window_->windowFlags() & Qt::FramelessWindowHint);
  const bool framed = !(Flags() & Qt::FramelessWindowHint);
  const bool newSurface = !placesWindows || (!wasFramed && framed && !WindowManagerRedecoratesInPlace());
  const bool newWindow = placesWindows && wasFramed && !framed && !WindowManagerUnframesInPlace();
  if (newWindow && window_->isVisible()) {
    window_->hide();
    window_->windowHandle()->destroy();
    window_->setWindowFlags(Flags());
    window_->windowHandle()->setFramePosition(Target());
    window_->show();
    return;
  }
  if (newSurface && window_->isVisible()) {
    window_->setWindowFlags(Flags());
    window_->show();
    return;
  }
  if (QWindow* handle = window_->windowHandle()) {
    window_->overrideWindowFlags(Flags());
    handle->setFlags(Flags());
  } else {
    window_->setWindowFlags(Flags());
  }
}

// On X11 the window manager activates a window for the time of the user's action; on Wayland the compositor for
// the launcher's token, which Qt's xdg-shell takes from the environment at the next activation.
void TQtFormView::ComeToFront(const TFrontCall& call) {
  if (window_->isMinimized()) window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
  if (RunningWindowSystem() == TWindowSystem::X11) {
    ActivateX11Window(window_->winId(), call.Time, call.Token);
    return;
  }
  if (!call.Token.empty()) qputenv("XDG_ACTIVATION_TOKEN", QByteArray::fromStdString(call.Token));
  if (QWindow* handle = window_->windowHandle()) handle->requestActivate();
}

void TQtFormView::SetActiveControl(TWinControl* control) {
  const TQtNativeView* view = ViewOf(control);
  if (QWidget* target = view ? view->Widget() : nullptr) {
    target->setFocus(Qt::OtherFocusReason);
  } else if (QWidget* focused = window_->focusWidget()) {
    focused->clearFocus();
  }
}

void TQtFormView::ApplyLook() { ::ApplyLook(*client_, form_.ShownColor(), form_.Font(), ClientRoles); }

void TQtFormView::Show() {
  // The desktop's icon name and taskbar text, where it shows one; the title bar shows the caption.
  window_->setWindowIconText(ProgramTitle());
  window_->move(Target());
  window_->show();
}

// A shown window is placed by its frame's corner: Qt's widget would place it by the client area, reckoned with the
// frame margins it learnt at its last move or resize, which a new frame alone does not bring.
void TQtFormView::PlaceFrame() {
  QWindow* handle = window_->windowHandle();
  if (handle && window_->isVisible()) {
    handle->setFramePosition(Target());
  } else {
    window_->move(Target());
  }
}

QPoint TQtFormView::FrameCorner() const {
  const QWindow* handle = window_->windowHandle();
  return handle ? handle->framePosition() : window_->pos();
}

// Every move, the ones of Qt's own placing too: the form tells them apart.
void TQtFormView::OnMoved() {
  if (const std::optional<TWindowPlace> at = Placement()) form_.WindowMoved(*at);
}

// The window's size is fixed, so its outer size is the form's; a frame's corner that Qt has not learnt yet is
// where the window was placed. The place a Wayland client hears of is no place on the screen.
std::optional<TWindowPlace> TQtFormView::Placement() {
  if (!PlacesWindows(RunningWindowSystem()) || !window_->isVisible() || geometryPending_) return std::nullopt;
  const QPoint at = FrameCorner();
  return TWindowPlace{at.x(), at.y(), form_.Width(), form_.Height()};
}
