#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "headless_program.h"

namespace {

const TMonitor Alone{{0, 0, 1024, 768}, true};
// Two side by side; one primary, the other not.
const TMonitor LeftPrimary{{0, 0, 1024, 768}, true};
const TMonitor Left{{0, 0, 1024, 768}, false};
const TMonitor RightPrimary{{1024, 0, 1024, 768}, true};
const TMonitor Right{{1024, 0, 1024, 768}, false};

struct Row {
  const char* name;
  std::vector<TMonitor> monitors;
  std::optional<std::string> file;
  int left, top;
};

std::string Place(int left, int top, bool captionBar = false) {
  return std::string("[Options]\nMove=") + (captionBar ? "1" : "0") + "\n[Screen]\nLeft=" + std::to_string(left) +
         "\nTop=" + std::to_string(top) + "\n";
}

// "The screen" is the primary monitor; a stored place is kept on any monitor while the menus can be reached there,
// which takes half of the menu bar's 20 px of height and half of its 155 px of width (with a caption bar, 4 px in and
// 28 px down).
TEST(StoredPlace, KeptOnAnyMonitorWhileTheMenusStayInReach) {
  const std::vector<Row> rows{
      {"first start, the right monitor primary: its top right", {Left, RightPrimary}, std::nullopt, 2048 - 155, 0},
      {"first start, a primary lower down: its top", {Left, {{1024, 200, 1280, 1024}, true}}, std::nullopt,
       1024 + 1280 - 155, 200},
      {"on the right monitor, the left one primary", {LeftPrimary, Right}, Place(1500, 100), 1500, 100},
      {"on the right monitor, itself primary", {Left, RightPrimary}, Place(1500, 100), 1500, 100},
      {"on the left monitor, the right one primary", {Left, RightPrimary}, Place(100, 300), 100, 300},
      {"on a monitor left of the primary one", {{{-1024, 0, 1024, 768}, false}, Alone}, Place(-800, 10), -800, 10},
      {"across two monitors, most on the right", {LeftPrimary, Right}, Place(1024 - 70, 0), 1024 - 70, 0},
      {"a monitor that is gone", {Alone}, Place(1500, 100), 869, 0},
      {"a sliver of 15 px after the screen shrank", {Alone}, Place(1009, 0), 869, 0},
      {"4 px showing on the right", {Alone}, Place(1020, 0), 869, 0},
      {"5 px showing on the left", {Alone}, Place(-150, 0), 869, 0},
      {"the menu bar below the bottom", {Alone}, Place(100, 760), 869, 0},
      {"half the menu bar above the bottom", {Alone}, Place(100, 758), 100, 758},
      {"9 px of the menu bar above the bottom", {Alone}, Place(100, 759), 869, 0},
      {"the menu bar 1 px above the top", {Alone}, Place(100, -1), 100, -1},
      {"the menu bar 5 px above the top and 20 px left", {Alone}, Place(-20, -5), -20, -5},
      {"the menu bar 7 px above the top", {Alone}, Place(32, -7), 32, -7},
      {"half the menu bar above the top", {Alone}, Place(100, -10), 100, -10},
      {"9 px of the menu bar below the top", {Alone}, Place(100, -11), 869, 0},
      {"half the height and half the width at the top right", {Alone}, Place(946, -10), 946, -10},
      {"far above and left", {Alone}, Place(-300, -40), 869, 0},
      {"77 px of 155 showing on the right", {Alone}, Place(947, 0), 869, 0},
      {"78 px of 155 showing on the right", {Alone}, Place(946, 0), 946, 0},
      {"the menu bar's last row on the bottom row", {Alone}, Place(0, 748), 0, 748},
      {"caption bar: the title above the top, the menu bar on it", {Alone}, Place(100, -28, true), 100, -28},
      {"caption bar: the menu bar 1 px above the top", {Alone}, Place(100, -29, true), 100, -29},
      {"caption bar: half the menu bar above the top", {Alone}, Place(100, -38, true), 100, -38},
      {"caption bar: 9 px of the menu bar showing", {Alone}, Place(100, -39, true), 869, 0},
      {"caption bar: 78 px of its 155 showing", {Alone}, Place(942, 0, true), 942, 0},
      {"caption bar: 77 px of its 155 showing", {Alone}, Place(943, 0, true), 869, 0},
      {"the default place on the primary monitor when the stored one is out of reach", {Left, RightPrimary},
       Place(5000, 0), 2048 - 155, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    THeadlessProgram program;
    program.backend.monitors = row.monitors;
    if (row.file) program.WriteSettings(*row.file);
    const TForm1& form = program.Start();
    EXPECT_EQ(form.Left(), row.left);
    EXPECT_EQ(form.Top(), row.top);
    program.Stop();
  }
}

struct BoxRow {
  const char* name;
  std::vector<TMonitor> monitors;
  std::string place;
  TRect centredOn;
};

// The box that a damaged height brings up, shown while the window stands at its stored place.
TEST(StoredPlace, BoxesAreCentredOnTheMonitorOfTheWindow) {
  const std::vector<BoxRow> rows{
      {"window on the right monitor, the left one primary", {LeftPrimary, Right}, Place(1500, 100), Right.Bounds},
      {"window on the left monitor, the right one primary", {Left, RightPrimary}, Place(100, 100), Left.Bounds},
      {"window mostly on the right", {LeftPrimary, Right}, Place(1024 - 70, 0), Right.Bounds},
      {"no stored place: the primary monitor", {Left, RightPrimary}, "[Screen]\n", RightPrimary.Bounds},
  };
  for (const BoxRow& row : rows) {
    SCOPED_TRACE(row.name);
    THeadlessProgram program;
    program.backend.monitors = row.monitors;
    program.WriteSettings(row.place + "Hide=100\n");
    program.Start();
    program.Stop();
    EXPECT_EQ(program.backend.messageBoxMonitors, std::vector<TRect>{row.centredOn});
  }
}

}  // namespace
