#include "platform/system_metrics.h"

#include "platform/application.h"

int GetSystemMetrics(TSystemMetric metric) {
  const TScreenSize screen = Application->Backend().ScreenSize();
  return metric == SM_CXSCREEN ? screen.Width : screen.Height;
}
