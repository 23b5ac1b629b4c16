// The Qt platforms tried for the session, and whether Qt has one at all, from the environment alone.
#include <gtest/gtest.h>

#include <string>

#include "environment.h"
#include "platform/qt/qt_platforms.h"

namespace {

// nullptr: the variable is not set at all.
struct TSession {
  const char* name;
  const char* qtPlatform;
  const char* display;
  const char* waylandDisplay;
  std::string platforms;
  bool configured;
};

}  // namespace

TEST(QtPlatforms, TheSessionChoosesThePlatformsUnlessTheyAreNamedByHand) {
  const TSession sessions[] = {
      {"nothing", nullptr, nullptr, nullptr, "", false},
      {"everything empty", "", "", "", "", false},
      {"X11", nullptr, ":0", nullptr, "xcb", true},
      {"X11 under a Wayland desktop", nullptr, ":0", "wayland-0", "xcb;wayland", true},
      {"Wayland only", nullptr, nullptr, "wayland-0", "wayland", true},
      {"Wayland with an empty DISPLAY", nullptr, "", "wayland-0", "wayland", true},
      {"Qt's offscreen by hand", "offscreen", nullptr, nullptr, "", true},
      {"xcb by hand, with options", "xcb:nomitshm", nullptr, "wayland-0", "", true},
      {"Wayland first by hand", "wayland-egl;xcb", ":0", nullptr, "", true},
  };
  for (const TSession& session : sessions) {
    SetEnvironmentVariable("QT_QPA_PLATFORM", session.qtPlatform);
    SetEnvironmentVariable("DISPLAY", session.display);
    SetEnvironmentVariable("WAYLAND_DISPLAY", session.waylandDisplay);
    EXPECT_EQ(QtPlatformsFor(SessionWindowSystem()), session.platforms) << session.name;
    EXPECT_EQ(QtDisplayConfigured(), session.configured) << session.name;
  }
}
