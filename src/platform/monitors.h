#pragma once

#include <vector>

// A rectangle on the screen, in pixels; Left and Top may be negative (a monitor left of or above the primary one).
struct TRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;

  bool operator==(const TRect&) const = default;
};

struct TMonitor {
  TRect Bounds;
  bool Primary = false;

  bool operator==(const TMonitor&) const = default;
};

// The monitors the backend reports. A program made for one screen takes the primary monitor as "the screen": it
// opens there and its metrics are that monitor's.
std::vector<TMonitor> Monitors();
TRect PrimaryMonitor();
// The monitor that holds the largest part of area; the primary one when none holds any of it.
TRect MonitorHolding(const TRect& area);

// The part of a that lies in b; empty (0 by 0) when they do not meet.
TRect Intersection(const TRect& a, const TRect& b);

// Whether a menu bar at bar can still be clicked: at least half of its height and half of its width on one monitor,
// where each item shows enough of itself to be hit. Less of it cannot be told from a sliver at the edge, and without
// its menus a window without a caption bar cannot be moved back.
bool WithinReach(const TRect& bar, const std::vector<TMonitor>& monitors);
