#include "platform/qt/control_view.h"

#include "platform/qt/hint_style.h"

namespace {

bool TakesFocus(const TControl& control) {
  const auto* windowed = dynamic_cast<const TWinControl*>(&control);
  return windowed && windowed->TakesFocus();
}

}  // namespace

TQtControlView::TQtControlView(TControl& control, QWidget* widget, TPaletteRoles roles)
    : control_(control), widget_(widget), roles_(std::move(roles)) {
  widget->setObjectName(QString::fromStdString(control.Name()));
  // The form alone moves the focus: Qt's tab chain is off and a click gives no focus by itself, but a control that
  // takes the focus says so to a screen reader.
  widget->setFocusPolicy(TakesFocus(control) ? Qt::TabFocus : Qt::NoFocus);
}

QWidget* TQtControlView::HostOf(const TControl& control) {
  const TQtNativeView* parent = ViewOf(control.Parent());
  return parent ? parent->ChildHost() : nullptr;
}

void TQtControlView::SetColor(TColor color) {
  color_ = color;
  ApplyLook();
}

void TQtControlView::ApplyBounds() {
  widget_->setGeometry(control_.Left(), control_.Top(), control_.Width(), control_.Height());
}

void TQtControlView::ApplyLook() { ::ApplyLook(*widget_.get(), color_, control_.Font(), roles_); }

// A screen reader reads the hint as the control's description while a pointer would show it.
void TQtControlView::ApplyHint() {
  const bool shown = control_.ShowHint();
  widget_->setToolTipDuration(HintTimes().hidePauseMs);
  widget_->setToolTip(shown ? HintString(control_.Hint()) : QString());
  widget_->setAccessibleDescription(shown ? CaptionString(control_.Hint()) : QString());
}
