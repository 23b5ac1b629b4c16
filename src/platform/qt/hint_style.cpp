#include "platform/qt/hint_style.h"

namespace {

constexpr int HintWakeUpDelayMs = 500;

}  // namespace

int THintTimingStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                QStyleHintReturn* returnData) const {
  if (hint == SH_ToolTip_WakeUpDelay) return HintWakeUpDelayMs;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}
