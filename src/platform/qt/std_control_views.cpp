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

TLabelView::TLabelView(TLabel& label)
    : TControlView(label, new QLabel(HostOf(label)), LabelRoles),
      labelControl_(label),
      label_(static_cast<QLabel*>(Widget())) {
  label_->setTextFormat(Qt::PlainText);
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Sync();
  label_->lower();
}

// What a label of the same text and font would ask for.
int TLabelView::TextWidth(const AnsiString& text, const TFont& font) {
  QLabel probe;
  probe.setTextFormat(label_->textFormat());
  probe.setFont(ToQFont(font));
  probe.setText(CaptionString(text));
  return probe.sizeHint().width();
}

void TLabelView::ApplyCaption() {
  label_->setText(CaptionString(control_.Caption()));
  NameFocusControl();
}

void TLabelView::NameFocusControl() {
  const TNativeView* named = ViewOf(labelControl_.FocusControl());
  if (QWidget* widget = named ? named->Widget() : nullptr) widget->setAccessibleName(label_->text());
}

TPanelView::TPanelView(TPanel& panel)
    : TControlView(panel, new TBevelPanel(HostOf(panel)), PanelRoles),
      panelWidget_(static_cast<TBevelPanel*>(Widget())) {
  Sync();
  panelWidget_->SetBevels(panel.BevelOuter(), panel.BevelInner());
}

void TPanelView::ApplyCaption() { panelWidget_->SetCaption(CaptionString(control_.Caption())); }

TGroupBoxView::TGroupBoxView(TGroupBox& groupBox)
    : TControlView(groupBox, new TEtchedGroupBox(HostOf(groupBox)), GroupBoxRoles),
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

void TButtonView::ApplyCaption() { buttonWidget_->setText(LiteralMnemonicString(control_.Caption())); }

TRadioButtonView::TRadioButtonView(TRadioButton& radio)
    : TButtonView(radio, new TProgramCheckedRadioButton(HostOf(radio))) {}

TCheckBoxView::TCheckBoxView(TCheckBox& check) : TButtonView(check, new TProgramCheckedCheckBox(HostOf(check))) {}
