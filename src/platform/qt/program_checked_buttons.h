#pragma once

#include <QCheckBox>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>

// A button whose check state only the program sets: a click anywhere on it, text or not, emits clicked() and
// changes nothing by itself. Its keyboard focus cue is a dotted rectangle round the caption in the caption's own
// colour: the style's faint frame is lost on a coloured group.
template <typename Button, QStyle::ControlElement Element, QStyle::SubElement CaptionElement>
class TProgramCheckedButton : public Button {
 public:
  explicit TProgramCheckedButton(QWidget* parent) : Button(parent) { this->setAutoExclusive(false); }

 protected:
  void nextCheckState() override {}
  bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }

  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionButton option;
    this->initStyleOption(&option);
    const bool cue = (option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_KeyboardFocusChange);
    option.state &= ~QStyle::State_HasFocus;
    painter.drawControl(Element, option);
    if (!cue) return;
    QPen dots(this->palette().color(QPalette::WindowText), 1);
    dots.setDashPattern({1, 1});
    painter.setPen(dots);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(this->style()->subElementRect(CaptionElement, &option, this).adjusted(0, 0, -1, -1));
  }
};

using TProgramCheckedRadioButton =
    TProgramCheckedButton<QRadioButton, QStyle::CE_RadioButton, QStyle::SE_RadioButtonFocusRect>;
using TProgramCheckedCheckBox = TProgramCheckedButton<QCheckBox, QStyle::CE_CheckBox, QStyle::SE_CheckBoxFocusRect>;
