// The screen's extent that the window is placed against, on scaled screens.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/qt/screen_size.h"

namespace {

// Qt's rounding of device-independent pixels to device pixels and back.
int Rounded(double value) { return static_cast<int>(std::lround(value)); }

}  // namespace

TEST(ScreenSize, AWindowAgainstTheEdgeEndsInsideTheScreenAtAnyScale) {
  for (const double scale : {1.0, 1.1, 1.25, 1.33, 1.5, 1.75, 2.0, 2.25, 2.5, 3.0}) {
    for (const int devicePixels : {800, 1023, 1024, 1280, 1366, 1920, 2560, 3840}) {
      // A whole scale keeps the screen as Qt gives it, which cannot tell 1023 device pixels at scale 2 from 1024.
      const bool whole = scale == std::floor(scale);
      if (whole && devicePixels % static_cast<int>(scale) != 0) continue;
      const int logical = Rounded(devicePixels / scale);
      const int extent = FittingScreenExtent(logical, scale);
      for (int width = 100; width <= 300; ++width) {
        const int right = Rounded((extent - width) * scale) + Rounded(width * scale);
        ASSERT_LE(right, devicePixels) << "scale " << scale << ", screen " << devicePixels << ", width " << width;
      }
      // Never more than two device pixels short of the edge.
      EXPECT_GE(extent * scale, devicePixels - 2 * scale - 1) << "scale " << scale << ", screen " << devicePixels;
    }
  }
}

TEST(ScreenSize, WholeScalesKeepTheScreenAsQtGivesIt) {
  EXPECT_EQ(FittingScreenExtent(1024, 1.0), 1024);
  EXPECT_EQ(FittingScreenExtent(512, 2.0), 512);
  EXPECT_EQ(FittingScreenExtent(683, 1.5), 682);
}
