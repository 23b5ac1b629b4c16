/*
 * Keeps two bevel cuts and a caption, and draws the whole panel from them at each paint. The
 * setters only store their value and schedule a repaint.
 */
#include "platform/qt/bevel_panel.h"

#include <QPainter>

TBevelPanel::TBevelPanel(QWidget* parent) : QWidget(parent) {}

void TBevelPanel::SetBevels(TBevelCut outer, TBevelCut inner) {
  outer_ = outer;
  inner_ = inner;
  update();
}

void TBevelPanel::SetCaption(const QString& caption) {
  caption_ = caption;
  update();
}

void TBevelPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QRect ring = rect();
  for (const TBevelCut cut : {outer_, inner_}) {
    // An absent bevel takes no room: an inner one alone is drawn at the panel's edge.
    if (cut == TBevelCut::bvNone) continue;
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor highlight = palette().color(QPalette::Light);
    // A lowered bevel is shaded at its top left, as if lit from there; a raised one at its bottom right.
    painter.setPen(cut == TBevelCut::bvLowered ? shadow : highlight);
    painter.drawLine(ring.topLeft(), ring.topRight());
    painter.drawLine(ring.topLeft(), ring.bottomLeft());
    // Drawn second, so the bottom-left and top-right corner pixels take this colour.
    painter.setPen(cut == TBevelCut::bvLowered ? highlight : shadow);
    painter.drawLine(ring.bottomLeft(), ring.bottomRight());
    painter.drawLine(ring.topRight(), ring.bottomRight());
    // A panel of 100 by 50 leaves 98 by 48 after one bevel and 96 by 46 after two.
    ring.adjust(1, 1, -1, -1);
  }
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(ring, Qt::AlignCenter, caption_);
}
