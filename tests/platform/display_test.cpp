// Which windowing system the session offers, from the environment alone.
#include <gtest/gtest.h>

#include "environment.h"
#include "platform/os/display.h"

namespace {

// nullptr: the variable is not set at all.
struct TSession {
  const char* name;
  const char* display;
  // An empty string is a case of its own, a variable that is set but holds nothing, and the rows
  // expect it to count as no display.
  const char* waylandDisplay;
  TWindowSystem system;
  // Separate from the system because both can hold at once: with :0 and wayland-0 set, the system
  // is X11 and this is still true.
  bool wayland;
};

}  // namespace

TEST(Display, TheSessionsEnvironmentChoosesTheWindowSystem) {
  const TSession sessions[] = {
      {"nothing", nullptr, nullptr, TWindowSystem::None, false},
      {"empty DISPLAY", "", nullptr, TWindowSystem::None, false},
      {"everything empty", "", "", TWindowSystem::None, false},
      {"X11", ":0", nullptr, TWindowSystem::X11, false},
      {"X11 under a Wayland desktop", ":0", "wayland-0", TWindowSystem::X11, true},
      {"Wayland only", nullptr, "wayland-0", TWindowSystem::Wayland, true},
      {"Wayland with an empty DISPLAY", "", "wayland-0", TWindowSystem::Wayland, true},
  };
  for (const TSession& session : sessions) {
    // Both variables are written for each row, nulls included, so no row sees what the row before
    // it left.
    SetEnvironmentVariable("DISPLAY", session.display);
    SetEnvironmentVariable("WAYLAND_DISPLAY", session.waylandDisplay);
    EXPECT_EQ(SessionWindowSystem(), session.system) << session.name;
    EXPECT_EQ(SessionHasWayland(), session.wayland) << session.name;
  }
  EXPECT_TRUE(PlacesWindows(TWindowSystem::X11));
  EXPECT_FALSE(PlacesWindows(TWindowSystem::Wayland));
}
