#pragma once

#include <QString>
#include <QWidget>

#include "platform/std_controls.h"

// A panel framed by an outer and an inner bevel of one pixel each, its caption centred inside.
class TBevelPanel : public QWidget {
 public:
  explicit TBevelPanel(QWidget* parent);

  void SetBevels(TBevelCut outer, TBevelCut inner);
  void SetCaption(const QString& caption);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TBevelCut outer_ = TBevelCut::bvNone;
  TBevelCut inner_ = TBevelCut::bvNone;
  QString caption_;
};
