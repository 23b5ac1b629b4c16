// Which windowing system the session offers, and the Qt platforms tried for it, from the environment alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/os/display.h"

namespace {

// nullptr: the variable is not set at all.
struct TSession {
  const char* name;
  const char* qtPlatform;
  const char* display;
  const char* waylandDisplay;
  TWindowSystem system;
  std::string platforms;
};

void Set(const char* variable, const char* value) {
  if (value) {
    setenv(variable, value, 1);
  } else {
    unsetenv(variable);
  }
}

}  // namespace

TEST(Display, TheSessionsEnvironmentChoosesTheWindowSystem) {
  const TSession sessions[] = {
      {"nothing", nullptr, nullptr, nullptr, TWindowSystem::None, ""},
      {"empty DISPLAY", nullptr, "", nullptr, TWindowSystem::None, ""},
      {"everything empty", "", "", "", TWindowSystem::None, ""},
      {"X11", nullptr, ":0", nullptr, TWindowSystem::X11, "xcb"},
      {"X11 under a Wayland desktop", nullptr, ":0", "wayland-0", TWindowSystem::X11, "xcb;wayland"},
      {"Wayland only", nullptr, nullptr, "wayland-0", TWindowSystem::Wayland, "wayland"},
      {"Wayland with an empty DISPLAY", nullptr, "", "wayland-0", TWindowSystem::Wayland, "wayland"},
      {"Qt's offscreen by hand", "offscreen", nullptr, nullptr, TWindowSystem::Other, ""},
      {"xcb by hand, with options", "xcb:nomitshm", nullptr, "wayland-0", TWindowSystem::X11, ""},
      {"Wayland first by hand", "wayland-egl;xcb", ":0", nullptr, TWindowSystem::Wayland, ""},
  };
  for (const TSession& session : sessions) {
    Set("QT_QPA_PLATFORM", session.qtPlatform);
    Set("DISPLAY", session.display);
    Set("WAYLAND_DISPLAY", session.waylandDisplay);
    EXPECT_EQ(SessionWindowSystem(), session.system) << session.name;
    EXPECT_EQ(DisplayConfigured(), session.system != TWindowSystem::None) << session.name;
    EXPECT_EQ(QtPlatformsFor(SessionWindowSystem()), session.platforms) << session.name;
  }
  EXPECT_TRUE(PlacesWindows(TWindowSystem::X11));
  EXPECT_FALSE(PlacesWindows(TWindowSystem::Wayland));
}
