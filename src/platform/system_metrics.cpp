#include "platform/system_metrics.h"

#include "platform/monitors.h"

int GetSystemMetrics(TSystemMetric metric) {
  const TRect screen = PrimaryMonitor();
  return metric == SM_CXSCREEN ? screen.Width : screen.Height;
}
