#pragma once

#include <QProxyStyle>

// The desktop's own style, with the hint timing the design keeps: a hint opens when the pointer has rested for
// 500 ms (each control closes it 2500 ms after it opened).
class THintTimingStyle : public QProxyStyle {
 public:
  // key names the style this one extends, the application's own.
  explicit THintTimingStyle(const QString& key) : QProxyStyle(key) {}

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override;
};
