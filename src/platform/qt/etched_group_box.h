#pragma once

#include <QGroupBox>

// A group box with the 3-D look: an etched frame whose top line runs through the middle of the title, the title
// on the box's own colour, and the whole box in that colour, as the desktop styles do not all draw it.
class TEtchedGroupBox : public QGroupBox {
 public:
  explicit TEtchedGroupBox(QWidget* parent) : QGroupBox(parent) {}

 protected:
  void paintEvent(QPaintEvent* event) override;
};
