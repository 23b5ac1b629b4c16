#pragma once

#include <QObject>

// Gives the keys that can move the focus or toggle a control (Tab, the arrows, Space), with their modifiers and
// repeat, to the form whose widget has the focus, before any widget sees them; the form says whether it took the
// key. Not while a menu or a modal box is open: those keys are theirs.
class TFormKeyFilter : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
