#include "platform/qt/control_view.h"

namespace {

// How long a hint stays up, as the desktop hint of the design does.
constexpr int HintDurationMs = 2500;

bool TakesFocus(const TControl& control) {
  const auto* windowed = dynamic_cast<const TWinControl*>(&control);
  return windowed && windowed->TakesFocus();
}

}  // namespace

TControlView::TControlView(TControl& control, QWidget* widget, TPaletteRoles roles)
    : control_(control), widget_(widget), roles_(std::move(roles)) {
  widget->setObjectName(QString::fromStdString(control.Name()));
  // The form alone moves the focus: Qt's tab chain is off and a click gives no focus by itself, but a control that
  // takes the focus says so to a screen reader.
  widget->setFocusPolicy(TakesFocus(control) ? Qt::TabFocus : Qt::NoFocus);
  widget->setToolTipDuration(HintDurationMs);
}

QWidget* TControlView::HostOf(const TControl& control, const TViewLookup& find) {
  const TNativeView* parent = find(control.Parent());
  return parent ? parent->ChildHost() : nullptr;
}

void TControlView::Sync() {
  ApplyCaption();
  ApplyLook();
  ApplyBounds();
  ApplyHint();
  widget_->setEnabled(control_.Enabled());
  // A control without a parent is on no form; its widget would be a window of its own.
  widget_->setVisible(control_.Visible() && widget_->parentWidget());
}

void TControlView::Apply(TChange change) {
  switch (change) {
    case TChange::Bounds:
      ApplyBounds();
      break;
    case TChange::Caption:
      ApplyCaption();
      break;
    case TChange::Visible:
      widget_->setVisible(control_.Visible() && widget_->parentWidget());
      break;
    case TChange::Enabled:
      widget_->setEnabled(control_.Enabled());
      break;
    case TChange::Color:
    case TChange::Font:
      ApplyLook();
      break;
    case TChange::Hint:
    case TChange::ShowHint:
      ApplyHint();
      break;
    // The changes of one kind: the view of a kind that sends them handles them before it comes here.
    case TChange::Bevels:
    case TChange::Checked:
    case TChange::BorderStyle:
    case TChange::FormStyle:
    case TChange::Focus:
    case TChange::ItemsCleared:
    case TChange::ItemAdded:
    case TChange::ItemIndex:
    case TChange::TopIndex:
    case TChange::FocusControl:
      break;
  }
}

void TControlView::ApplyBounds() {
  widget_->setGeometry(control_.Left(), control_.Top(), control_.Width(), control_.Height());
}

void TControlView::ApplyLook() { ::ApplyLook(*widget_.get(), control_.Color(), control_.Font(), roles_); }

// A screen reader reads the hint as the control's description while a pointer would show it.
void TControlView::ApplyHint() {
  const bool shown = control_.ShowHint();
  widget_->setToolTip(shown ? HintString(control_.Hint()) : QString());
  widget_->setAccessibleDescription(shown ? CaptionString(control_.Hint()) : QString());
}
