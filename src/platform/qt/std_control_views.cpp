#include "platform/qt/std_control_views.h"

#include "platform/qt/etched_group_box.h"
#include "platform/qt/program_checked_buttons.h"

namespace {

const TPaletteRoles LabelRoles{{}, {QPalette::WindowText}};
const TPaletteRoles PanelRoles{{QPalette::Window}, {QPalette::WindowText}};
const TPaletteRoles GroupBoxRoles{{QPalette::Window}, {QPalette::WindowText}};
// Base and Text stay the desktop's: they draw the indicator and its mark.
const TPaletteRoles ButtonRoles{{QPalette::Window}, {QPalette::WindowText, QPalette::ButtonText}};

}  // namespace

TQtLabelView::TQtLabelView(TLabel& label)
    : TQtControlView(label, new QLabel(HostOf(label)), LabelRoles),
      labelControl_(label),
      label_(static_cast<QLabel*>(Widget())) {
  label_->setTextFormat(Qt::PlainText);
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label_->lower();
}

// What a label of the same text and font would ask for.
int TQtLabelView::TextWidth(const AnsiString& text, const TFont& font) {
  QLabel probe;
  probe.setTextFormat(label_->textFormat());
  probe.setFont(ToQFont(font));
  probe.setText(CaptionString(text));
  return probe.sizeHint().width();
}

void TQtLabelView::ApplyCaption() {
  label_->setText(CaptionString(control_.Caption()));
  NameFocusControl();
}

void TQtLabelView::NameFocusControl() {
  const TQtNativeView* named = ViewOf(labelControl_.FocusControl());
  if (QWidget* widget = named ? named->Widget() : nullptr) widget->setAccessibleName(label_->text());
}

TQtPanelView::TQtPanelView(TPanel& panel)
    : TQtControlView(panel, new TBevelPanel(HostOf(panel)), PanelRoles),
      panelWidget_(static_cast<TBevelPanel*>(Widget())) {}

void TQtPanelView::ApplyCaption() { panelWidget_->SetCaption(CaptionString(control_.Caption())); }

TQtGroupBoxView::TQtGroupBoxView(TGroupBox& groupBox)
    : TQtControlView(groupBox, new TEtchedGroupBox(HostOf(groupBox)), GroupBoxRoles),
      groupBox_(static_cast<QGroupBox*>(Widget())) {}

void TQtGroupBoxView::ApplyCaption() { groupBox_->setTitle(LiteralMnemonicString(control_.Caption())); }

TQtButtonView::TQtButtonView(TButtonControl& button, QAbstractButton* widget)
    : TQtControlView(button, widget, ButtonRoles), button_(button), buttonWidget_(widget) {
  buttonWidget_->setBackgroundRole(QPalette::Window);
  QObject::connect(buttonWidget_, &QAbstractButton::clicked, buttonWidget_, [this] { button_.NativeClicked(); });
}

void TQtButtonView::ApplyCaption() { buttonWidget_->setText(LiteralMnemonicString(control_.Caption())); }

TQtRadioButtonView::TQtRadioButtonView(TRadioButton& radio)
    : TQtButtonView(radio, new TProgramCheckedRadioButton(HostOf(radio))) {}

TQtCheckBoxView::TQtCheckBoxView(TCheckBox& check) : TQtButtonView(check, new TProgramCheckedCheckBox(HostOf(check))) {}
