#pragma once

#include <QProxyStyle>

// The desktop's own style, with the hint timing the design keeps: a hint opens when the pointer has rested for
// 500 ms (each control closes it 2500 ms after it opened). The menu bar's overflow button gets a drawn arrow: the
// style's own picture is a file whose loading brings in every image format plugin.
class THintTimingStyle : public QProxyStyle {
 public:
  // key names the style this one extends, the application's own.
  explicit THintTimingStyle(const QString& key) : QProxyStyle(key) {}

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override;
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override;
};
