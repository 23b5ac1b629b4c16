#pragma once

#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <functional>

#include "platform/form.h"
#include "platform/qt/native_view.h"

// The program's name as the application gives it (TBackend::SetTitle).
QString& ProgramTitle();

// The form's top-level window. Closing it is a request to the form, never refused here and never done by Qt.
class TFormWindow : public QWidget {
 public:
  explicit TFormWindow(TForm& form);

  TForm& Form() const { return form_; }
  std::function<void()> onMoved;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  // After the widgets in it have had theirs: what they did as they were shown is behind the state the form sends.
  void showEvent(QShowEvent* event) override;
  // The form owns the tab order: Qt's own focus chain must not move the focus.
  bool focusNextPrevChild(bool next) override;

 private:
  TForm& form_;
};

// The window is the form's outer size less its fixed frame metrics; a menu bar of fixed height runs across its top
// and the client area, which holds the controls, fills the rest.
class TQtFormView final : public TFormPeer, public TQtNativeView {
 public:
  explicit TQtFormView(TForm& form);

  void SetBounds(int, int, int, int) override { ApplyGeometryLater(false); }
  void SetCaption(const AnsiString& caption) override;
  void SetVisible(bool visible) override;
  void SetEnabled(bool enabled) override { window_->setEnabled(enabled); }
  void SetColor(TColor) override { ApplyLook(); }
  void SetFont(const TFont&) override { ApplyLook(); }
  // The window itself shows no hint.
  void SetHint(const AnsiString&) override {}
  void SetShowHint(bool) override {}
  void SetBorderStyle(TFormBorderStyle) override { ApplyGeometryLater(true); }
  void SetFormStyle(TFormStyle) override { ApplyGeometryLater(true); }
  void SetActiveControl(TWinControl* control) override;
  std::optional<TWindowPlace> Placement() override;
  void PlaceAgain() override { PlaceFrame(); }
  void ComeToFront(const TFrontCall& call) override;
  QWidget* Widget() const override { return window_.get(); }
  QWidget* ChildHost() const override { return client_; }

  void AttachMenuBar(QMenuBar* bar);

 private:
  Qt::WindowFlags Flags() const;
  QPoint Target() const { return {form_.Left(), form_.Top()}; }
  QPoint FrameCorner() const;
  void ApplyGeometryLater(bool newFrame);
  void ApplyGeometry();
  void ApplySize();
  void ApplyFlags();
  void ApplyLook();
  void LayOut();
  void Show();
  void PlaceFrame();
  void OnMoved();

  TForm& form_;
  TOwned<TFormWindow> window_;
  QWidget* client_;
  QPointer<QMenuBar> menuBar_;
  // A shown window takes the frame, size and place that a handler sets all at once, when the handler is done.
  bool geometryPending_ = false;
  bool framePending_ = false;
};
