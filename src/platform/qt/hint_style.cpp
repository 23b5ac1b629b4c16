#include "platform/qt/hint_style.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>

// The process's as Qt's style is, which reads it: one application, one style, whichever control asks.
THintTimes& HintTimes() {
  static THintTimes times;
  return times;
}

int THintTimingStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                QStyleHintReturn* returnData) const {
  if (hint == SH_ToolTip_WakeUpDelay) return HintTimes().pauseMs;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QIcon THintTimingStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
  if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton) {
    return QProxyStyle::standardIcon(icon, option, widget);
  }
  QPixmap arrow(16, 16);
  arrow.fill(Qt::transparent);
  QPainter painter(&arrow);
  painter.setPen(QApplication::palette().color(QPalette::ButtonText));
  painter.drawText(arrow.rect(), Qt::AlignCenter, QStringLiteral("\u00bb"));
  return QIcon(arrow);
}
