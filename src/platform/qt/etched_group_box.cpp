#include "platform/qt/etched_group_box.h"

#include <QPainter>

namespace {

// Where the title starts, from the box's left edge.
constexpr int TitleIndent = 8;

}  // namespace

void TEtchedGroupBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFontMetrics metrics(font());
  const QRect frame = rect().adjusted(0, metrics.height() / 2, 0, 0);
  // The shadow line with the highlight line one pixel inside and below it.
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawRect(frame.adjusted(0, 0, -2, -2));
  painter.setPen(palette().color(QPalette::Light));
  painter.drawRect(frame.adjusted(1, 1, -1, -1));
  if (title().isEmpty()) return;
  const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextSingleLine;
  const QRect label = metrics.boundingRect(QRect(TitleIndent, 0, width(), metrics.height()), flags, title());
  painter.fillRect(label, palette().color(backgroundRole()));
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(label, flags, title());
}
