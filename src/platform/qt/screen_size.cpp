#include "platform/qt/screen_size.h"

#include <cmath>

int FittingScreenExtent(int logical, double scale) {
  if (scale == std::floor(scale)) return logical;
  // The fewest device pixels that Qt could have rounded to this extent.
  const double devicePixels = std::ceil((logical - 0.5) * scale);
  // A place and a size that are each rounded to the nearest device pixel add at most one pixel between them.
  return static_cast<int>(std::floor((devicePixels - 1) / scale));
}
