/*
 * Checks that the settings file survives a writer killed at an arbitrary moment. The first test
 * forks a child that saves without end, kills it after a random delay and reads the file back; the
 * values alone tell how many writes were completed, and the next child goes on from there. The
 * second sets a save against a living writer. In both, one byte through a pipe tells the parent
 * that the child is ready.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/ini/ini_file.h"
#include "platform/os/file_lock.h"
#include "settings_sandbox.h"

namespace {

// The eight keys in the order of the shutdown save.
const std::array<std::pair<const char*, const char*>, 8> kKeys = {{{"Options", "Stamp"},
                                                                   {"Options", "All"},
                                                                   {"Options", "Move"},
                                                                   {"Options", "OnTop"},
                                                                   {"Screen", "Hide"},
                                                                   {"Options", "Language"},
                                                                   {"Screen", "Left"},
                                                                   {"Screen", "Top"}}};

using Values = std::array<int64_t, kKeys.size()>;

// Write number w (from 0) sets key w % 8 to the number of writes that key has had, so after W whole writes every
// key's value follows from W alone, and W is the sum of the values.
Values AfterWrites(int64_t writes) {
  Values values{};
  for (size_t key = 0; key < values.size(); ++key) {
    const int64_t k = static_cast<int64_t>(key);
    // With 10 writes, keys 0 and 1 give (10 - 0 + 7) / 8 = 2 and (10 - 1 + 7) / 8 = 2, keys 2 to 7
    // give 1, and the sum is 10 again.
    values[key] = writes > k ? (writes - k + 7) / 8 : 0;
  }
  return values;
}

// The file as it must read after any number of whole writes: the keys where they stand, every other line kept.
std::string Render(const Values& v) {
  const auto n = [&](size_t key) { return std::to_string(v[key]); };
  // Hide stands after Language here though it is saved before it, and the lower-case [screen] and
  // the blanks round Move must survive each save as they are.
  return "; kept by hand\n[Options]\nStamp=" + n(0) + "\nAll=" + n(1) + "\n  Move = " + n(2) + "\nOnTop=" + n(3) +
         "\nLanguage=" + n(5) + "\n\n[Fonts]\nFace=Terminal\n[screen]\nHide=" + n(4) + "\nLeft=" + n(6) +
         "\nTop=" + n(7) + "\n";
}

// Runs in the forked child and leaves only by _exit or a signal, so it never returns into the
// child's copy of the test run nor runs its exit handlers.
[[noreturn]] void WriteForever(int64_t firstWrite, int readyPipe) {
  try {
    TIniFile ini("Runetab.ini");
    const char ready = 1;
    if (write(readyPipe, &ready, 1) != 1) _exit(3);
    for (int64_t w = firstWrite;; ++w) {
      const auto& [section, ident] = kKeys[static_cast<size_t>(w % 8)];
      // Write 10 goes to key 10 % 8 = 2 with value 10 / 8 + 1 = 2, its second write.
      ini.WriteString(section, ident, std::to_string(w / 8 + 1));
    }
  } catch (...) {
    _exit(2);
  }
}

TEST(IniCrashTest, AKilledWriterLeavesEveryKeyOldOrNew) {
  SettingsSandbox sandbox;
  sandbox.WriteSettings(Render(Values{}));
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
  const TIniFile reader("Runetab.ini");

  int64_t writes = 0;
  for (int round = 0; round < 300; ++round) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      WriteForever(writes, ready[1]);
    }
    // With the parent's writing end closed, read returns 0 if the child dies before its byte;
    // otherwise it would wait for ever.
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself, round " << round;

    Values values{};
    int64_t total = 0;
    for (size_t key = 0; key < kKeys.size(); ++key) {
      // A key that cannot be read counts as -1, which AfterWrites never yields, so the comparison
      // fails.
      values[key] = reader.ReadInteger(kKeys[key].first, kKeys[key].second, -1);
      total += values[key];
    }
    // Had write 10 landed without write 9, the values would begin 2, 1, 2 with sum 10, for which
    // AfterWrites gives 2, 2, 1.
    ASSERT_EQ(values, AfterWrites(total)) << "round " << round;
    ASSERT_EQ(sandbox.Settings(), Render(values)) << "round " << round;
    // A kill may come before the child's first new write is complete, so the total may stand
    // still, but it must not fall.
    ASSERT_GE(total, writes) << "round " << round;
    writes = total;
  }
  RecordProperty("CompletedWrites", std::to_string(writes));
  EXPECT_GT(writes, 0) << "no write was ever completed before a kill";

  // One undisturbed save has to clear what up to 300 killed writers left; the lock file stays.
  TIniFile("Runetab.ini").WriteString("Screen", "Top", "0");
  EXPECT_EQ(SettingsSandbox::Entries(sandbox.ConfigDirectory()),
            (std::vector<std::string>{".Runetab.ini.lock", "Runetab.ini"}))
      << "the temporary files of the killed writers are left after a clean save";
}

// A writer that is still at work, holding the file's lock with its temporary file there: another save waits for it
// and leaves its file alone, and clears away only what dead writers left.
TEST(IniCrashTest, ASaveRemovesWhatDeadWritersLeftAndNothingOfALiveOne) {
  SettingsSandbox sandbox;
  sandbox.WriteSettings("[Options]\nMove=1\n");
  const std::filesystem::path directory = sandbox.ConfigDirectory();
  for (const char* name : {".Runetab.ini.4000000-1", ".Runetab.ini.12-7"}) SettingsSandbox::WriteFile(directory / name, "[Op");
  // Near misses that must stay: no numbers, nothing after the hyphen, another file's name, no
  // leading dot.
  for (const char* name : {".Runetab.ini.backup", ".Runetab.ini.12-", ".Other.ini.12-7", "Runetab.ini.12-7"}) {
    SettingsSandbox::WriteFile(directory / name, "mine");
  }

  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    close(ready[0]);
    const std::filesystem::path own = directory / (".Runetab.ini." + std::to_string(getpid()) + "-1");
    {
      const TFileLock lock(sandbox.SettingsPath(), TFileLock::TMode::Exclusive);
      SettingsSandbox::WriteFile(own, "[Options]\nMove=");
      const char byte = lock.Held() ? 1 : 0;
      if (write(ready[1], &byte, 1) != 1) _exit(3);
      // Gives the parent's save time to start while the lock is held; if that save removed the
      // file without waiting, exit status 4 reports it.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      if (!std::filesystem::exists(own)) _exit(4);
      std::filesystem::remove(own);
    }
    _exit(0);
  }
  close(ready[1]);
  char held = 0;
  ASSERT_EQ(read(ready[0], &held, 1), 1);
  close(ready[0]);
  ASSERT_EQ(held, 1) << "the writer got no lock";
  TIniFile("Runetab.ini").WriteString("Options", "Move", "0");
  int status = 0;
  ASSERT_EQ(waitpid(writer, &status, 0), writer);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the live writer's file went, status " << status;
  EXPECT_EQ(sandbox.Settings(), "[Options]\nMove=0\n");
  EXPECT_EQ(SettingsSandbox::Entries(directory),
            (std::vector<std::string>{".Other.ini.12-7", ".Runetab.ini.12-", ".Runetab.ini.backup", ".Runetab.ini.lock",
                                      "Runetab.ini", "Runetab.ini.12-7"}));
}

}  // namespace
