#pragma once

#include <QCheckBox>
#include <QPoint>
#include <QRadioButton>

// A button whose check state only the program sets: a click anywhere on it, text or not, emits clicked() and
// changes nothing by itself.
template <typename Button>
class TProgramCheckedButton : public Button {
 public:
  explicit TProgramCheckedButton(QWidget* parent) : Button(parent) { this->setAutoExclusive(false); }

 protected:
  void nextCheckState() override {}
  bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

using TProgramCheckedRadioButton = TProgramCheckedButton<QRadioButton>;
using TProgramCheckedCheckBox = TProgramCheckedButton<QCheckBox>;
