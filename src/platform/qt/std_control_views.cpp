#include "platform/qt/std_control_views.h"

#include "platform/form.h"
#include "platform/qt/etched_group_box.h"
#include "platform/qt/program_checked_buttons.h"

namespace {

const TPaletteRoles LabelRoles{{}, {QPalette::WindowText}};
const TPaletteRoles PanelRoles{{QPalette::Window}, {QPalette::WindowText}};
const TPaletteRoles GroupBoxRoles{{QPalette::Window}, {QPalette::WindowText}};
// Base and Text stay the desktop's: they draw the indicator and its mark.
const TPaletteRoles ButtonRoles{{QPalette::Window}, {QPalette::WindowText, QPalette::ButtonText}};

}  // namespace

TLabelView::TLabelView(TLabel& label, const TViewLookup& find)
    : TControlView(label, new QLabel(HostOf(label, find)), LabelRoles),
      labelControl_(label),
      find_(find),
      label_(static_cast<QLabel*>(Widget())) {
  label_->setTextFormat(Qt::PlainText);
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Sync();
  label_->lower();
}

void TLabelView::Apply(TChange change) {
  switch (change) {
    case TChange::Caption:
    case TChange::Font:
      TControlView::Apply(change);
      // The width follows the text.
      ApplyBounds();
      break;
    case TChange::Bounds:
    case TChange::Visible:
    case TChange::Enabled:
    case TChange::Color:
    case TChange::Hint:
    case TChange::ShowHint:
      TControlView::Apply(change);
      break;
    case TChange::FocusControl:
      NameFocusControl();
      break;
    // Not sent by a label.
    case TChange::Bevels:
    case TChange::Checked:
    case TChange::BorderStyle:
    case TChange::FormStyle:
    case TChange::Focus:
    case TChange::ItemsCleared:
    case TChange::ItemAdded:
    case TChange::ItemIndex:
    case TChange::TopIndex:
      break;
  }
}

void TLabelView::ApplyBounds() {
  label_->setGeometry(control_.Left(), control_.Top(), label_->sizeHint().width(), control_.Height());
}

void TLabelView::ApplyCaption() {
  label_->setText(CaptionString(control_.Caption()));
  NameFocusControl();
}

void TLabelView::NameFocusControl() {
  const TNativeView* named = find_(labelControl_.FocusControl());
  if (QWidget* widget = named ? named->Widget() : nullptr) widget->setAccessibleName(label_->text());
}

TPanelView::TPanelView(TPanel& panel, const TViewLookup& find)
    : TControlView(panel, new TBevelPanel(HostOf(panel, find)), PanelRoles),
      panel_(panel),
      panelWidget_(static_cast<TBevelPanel*>(Widget())) {
  Sync();
  panelWidget_->SetBevels(panel_.BevelOuter(), panel_.BevelInner());
}

void TPanelView::Apply(TChange change) {
  switch (change) {
    case TChange::Bevels:
      panelWidget_->SetBevels(panel_.BevelOuter(), panel_.BevelInner());
      break;
    case TChange::Bounds:
    case TChange::Caption:
    case TChange::Visible:
    case TChange::Enabled:
    case TChange::Color:
    case TChange::Font:
    case TChange::Hint:
    case TChange::ShowHint:
      TControlView::Apply(change);
      break;
    // Not sent by a panel.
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

void TPanelView::ApplyCaption() { panelWidget_->SetCaption(CaptionString(control_.Caption())); }

TGroupBoxView::TGroupBoxView(TGroupBox& groupBox, const TViewLookup& find)
    : TControlView(groupBox, new TEtchedGroupBox(HostOf(groupBox, find)), GroupBoxRoles),
      groupBox_(static_cast<QGroupBox*>(Widget())) {
  Sync();
}

void TGroupBoxView::ApplyCaption() { groupBox_->setTitle(LiteralMnemonicString(control_.Caption())); }

TButtonView::TButtonView(TButtonControl& button, QAbstractButton* widget)
    : TControlView(button, widget, ButtonRoles), button_(button), buttonWidget_(widget) {
  buttonWidget_->setBackgroundRole(QPalette::Window);
  QObject::connect(buttonWidget_, &QAbstractButton::clicked, buttonWidget_, [this] {
    if (TForm* form = button_.ParentForm()) form->UserClicked(button_);
  });
  Sync();
  buttonWidget_->setChecked(button_.Checked());
}

void TButtonView::Apply(TChange change) {
  switch (change) {
    case TChange::Checked:
      buttonWidget_->setChecked(button_.Checked());
      break;
    case TChange::Bounds:
    case TChange::Caption:
    case TChange::Visible:
    case TChange::Enabled:
    case TChange::Color:
    case TChange::Font:
    case TChange::Hint:
    case TChange::ShowHint:
      TControlView::Apply(change);
      break;
    // Not sent by a radio button or a check box.
    case TChange::Bevels:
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

void TButtonView::ApplyCaption() { buttonWidget_->setText(LiteralMnemonicString(control_.Caption())); }

TRadioButtonView::TRadioButtonView(TRadioButton& radio, const TViewLookup& find)
    : TButtonView(radio, new TProgramCheckedRadioButton(HostOf(radio, find))) {}

TCheckBoxView::TCheckBoxView(TCheckBox& check, const TViewLookup& find)
    : TButtonView(check, new TProgramCheckedCheckBox(HostOf(check, find))) {}
