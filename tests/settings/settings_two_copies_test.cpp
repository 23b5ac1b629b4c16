#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "headless_program.h"
#include "platform/ini/ini_file.h"
#include "settings_sandbox.h"

namespace {

// What each of two copies saves, every key its own: the flags, the language and the height tell the copies apart,
// and Left and Top both carry the number of the save.
struct TCopy {
  int stamp, all, move, onTop, language, hide, base;
};
const TCopy kCopies[] = {{1, 1, 0, 1, 0, 218, 10000}, {0, 0, 1, 0, 1, 155, 20000}};

struct TKeys {
  int stamp, all, move, onTop, language, hide, left, top;
};

// Empty when the keys are one whole save of one copy.
std::string Mixed(const TKeys& k) {
  for (const TCopy& c : kCopies) {
    if (k.stamp == c.stamp && k.all == c.all && k.move == c.move && k.onTop == c.onTop && k.language == c.language &&
        k.hide == c.hide && k.left == k.top && k.left >= c.base && k.left < c.base + 10000) {
      return {};
    }
  }
  return "Stamp " + std::to_string(k.stamp) + " All " + std::to_string(k.all) + " Move " + std::to_string(k.move) +
         " OnTop " + std::to_string(k.onTop) + " Language " + std::to_string(k.language) + " Hide " +
         std::to_string(k.hide) + " Left " + std::to_string(k.left) + " Top " + std::to_string(k.top);
}

constexpr int kRuns = 60;

// One copy of the program, started and ended again and again on the shared settings: each start must read a whole
// save, and each end saves this copy's keys. The two share no one-copy lock, as with two runtime directories.
[[noreturn]] void RunCopy(const TCopy& copy, const std::string& configHome, int reportPipe) {
  std::string report;
  for (int run = 0; run < kRuns && report.empty(); ++run) {
    THeadlessProgram program;
    setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
    program.backend.monitors = {{{0, 0, 100000, 100000}, true}};
    TForm1& form = program.Start();
    report = Mixed({Form1->State.StampFlag, Form1->State.AllFlag, Form1->State.MoveFlag, Form1->State.OnTopFlag, Form1->State.LanguageCode,
                    form.Height(), form.Left(), form.Top()});
    if (!report.empty()) report = "a start read " + report;
    Form1->State.StampFlag = static_cast<std::uint8_t>(copy.stamp);
    Form1->State.AllFlag = static_cast<std::uint8_t>(copy.all);
    Form1->State.MoveFlag = static_cast<std::uint8_t>(copy.move);
    Form1->State.LanguageCode = copy.language;
    form.SetFormStyle(copy.onTop ? fsStayOnTop : fsNormal);
    form.SetBounds(copy.base + run, copy.base + run, form.Width(), copy.hide);
    program.Stop();
    if (!program.backend.messageBoxes.empty()) report = "a box: " + program.backend.messageBoxes[0].Text;
  }
  const bool told = write(reportPipe, report.data(), report.size()) == static_cast<ssize_t>(report.size());
  _exit(told ? 0 : 1);
}

TEST(SettingsTwoCopies, CopiesWithoutACommonLockNeverMixTheirSaves) {
  const SettingsSandbox shared;
  shared.WriteSettings(
      "[Options]\nStamp=1\nAll=1\nMove=0\nOnTop=1\nLanguage=0\n[Screen]\nHide=218\nLeft=10000\nTop=10000\n");
  std::vector<std::pair<pid_t, int>> copies;
  for (const TCopy& copy : kCopies) {
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(report[0]);
      RunCopy(copy, shared.ConfigDirectory(), report[1]);
    }
    close(report[1]);
    copies.emplace_back(child, report[0]);
  }
  for (const auto& [child, report] : copies) {
    std::string text;
    char buffer[512];
    for (ssize_t got; (got = read(report, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(got));
    close(report);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(text, "");
  }
  const TIniFile ini("Runetab.ini");
  EXPECT_EQ(Mixed({ini.ReadInteger("Options", "Stamp", -1), ini.ReadInteger("Options", "All", -1),
                   ini.ReadInteger("Options", "Move", -1), ini.ReadInteger("Options", "OnTop", -1),
                   ini.ReadInteger("Options", "Language", -1), ini.ReadInteger("Screen", "Hide", -1),
                   ini.ReadInteger("Screen", "Left", -1), ini.ReadInteger("Screen", "Top", -1)}),
            "");
}

// A start that reads the file before any save made the lock file still keeps another copy's first save waiting until
// it has read every key.
TEST(SettingsTwoCopies, AFirstSaveWaitsForAReadingThatCameFirst) {
  const SettingsSandbox shared;
  const std::string before = "[Options]\nMove=1\n";
  shared.WriteSettings(before);
  int go[2];
  int saved[2];
  ASSERT_EQ(pipe(go), 0);
  ASSERT_EQ(pipe(saved), 0);
  // The other copy is another process from the start: a fork would share this one's hold.
  const pid_t saver = fork();
  ASSERT_GE(saver, 0);
  if (saver == 0) {
    close(go[1]);
    close(saved[0]);
    char byte = 0;
    if (read(go[0], &byte, 1) != 1) _exit(2);
    TIniFile other("Runetab.ini");
    const TIniFileLock saving(other, TFileLock::TMode::Exclusive);
    other.WriteEntries({{"Options", "Move", "0"}, {"Options", "Stamp", "0"}});
    _exit(write(saved[1], &byte, 1) == 1 ? 0 : 1);
  }
  close(go[0]);
  close(saved[1]);
  {
    const TIniFile ini("Runetab.ini");
    const TIniFileLock reading(ini, TFileLock::TMode::Shared);
    const char byte = 1;
    ASSERT_EQ(write(go[1], &byte, 1), 1);
    pollfd done{saved[0], POLLIN, 0};
    EXPECT_EQ(poll(&done, 1, 300), 0) << "the save did not wait for the reading";
    EXPECT_EQ(shared.Settings(), before);
  }
  char byte = 0;
  EXPECT_EQ(read(saved[0], &byte, 1), 1);
  close(go[1]);
  close(saved[0]);
  int status = 0;
  ASSERT_EQ(waitpid(saver, &status, 0), saver);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_EQ(shared.Settings(), "[Options]\nMove=0\nStamp=0\n");
}

}  // namespace
