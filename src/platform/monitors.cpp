#include "platform/monitors.h"

#include <algorithm>

#include "platform/backend.h"
#include "platform/runtime.h"

namespace {

// Wide enough for any sum of a 32-bit place and size.
long long Area(const TRect& r) { return static_cast<long long>(r.Width) * r.Height; }

}  // namespace

std::vector<TMonitor> Monitors() { return TRuntime::Backend().Monitors(); }

TRect PrimaryMonitor() {
  const std::vector<TMonitor> monitors = Monitors();
  const auto primary = std::find_if(monitors.begin(), monitors.end(), [](const TMonitor& m) { return m.Primary; });
  if (primary != monitors.end()) return primary->Bounds;
  return monitors.empty() ? TRect{} : monitors.front().Bounds;
}

TRect MonitorHolding(const TRect& area) {
  TRect best = PrimaryMonitor();
  long long bestArea = 0;
  for (const TMonitor& monitor : Monitors()) {
    const long long shared = Area(Intersection(area, monitor.Bounds));
    if (shared > bestArea) {
      best = monitor.Bounds;
      bestArea = shared;
    }
  }
  return best;
}

TRect Intersection(const TRect& a, const TRect& b) {
  const long long left = std::max<long long>(a.Left, b.Left);
  const long long top = std::max<long long>(a.Top, b.Top);
  const long long right = std::min<long long>(static_cast<long long>(a.Left) + a.Width,
                                              static_cast<long long>(b.Left) + b.Width);
  const long long bottom = std::min<long long>(static_cast<long long>(a.Top) + a.Height,
                                               static_cast<long long>(b.Top) + b.Height);
  if (right <= left || bottom <= top) return {};
  return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
          static_cast<int>(bottom - top)};
}

bool WithinReach(const TRect& bar, const std::vector<TMonitor>& monitors) {
  if (bar.Width <= 0 || bar.Height <= 0) return false;
  return std::any_of(monitors.begin(), monitors.end(), [&bar](const TMonitor& monitor) {
    const TRect shown = Intersection(bar, monitor.Bounds);
    return 2LL * shown.Height >= bar.Height && 2LL * shown.Width >= bar.Width;
  });
}
