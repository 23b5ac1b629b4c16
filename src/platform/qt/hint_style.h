#pragma once

#include <QProxyStyle>

// The hint's times as the application gives them (TBackend::SetHintTimes): how long the pointer rests before a hint
// opens, and how long it stays open.
struct THintTimes {
  int pauseMs = 0;
  int hidePauseMs = 0;
};
THintTimes& HintTimes();

// The desktop's own style, with the application's hint pause: a hint opens when the pointer has rested that long
// (each control closes it after the hide pause). The menu bar's overflow button gets a drawn arrow: the style's own
// picture is a file whose loading brings in every image format plugin.
class THintTimingStyle : public QProxyStyle {
 public:
  // key names the style this one extends, the application's own.
  explicit THintTimingStyle(const QString& key) : QProxyStyle(key) {}

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override;
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override;
};
