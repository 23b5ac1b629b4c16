#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <utility>

#include "settings/ini_file.h"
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
    values[key] = writes > k ? (writes - k + 7) / 8 : 0;
  }
  return values;
}

// The file as it must read after any number of whole writes: the keys where they stand, every other line kept.
std::string Render(const Values& v) {
  const auto n = [&](size_t key) { return std::to_string(v[key]); };
  return "; kept by hand\n[Options]\nStamp=" + n(0) + "\nAll=" + n(1) + "\n  Move = " + n(2) + "\nOnTop=" + n(3) +
         "\nLanguage=" + n(5) + "\n\n[Fonts]\nFace=Terminal\n[screen]\nHide=" + n(4) + "\nLeft=" + n(6) +
         "\nTop=" + n(7) + "\n";
}

[[noreturn]] void WriteForever(int64_t firstWrite, int readyPipe) {
  try {
    TIniFile ini("Runetab.ini");
    const char ready = 1;
    if (write(readyPipe, &ready, 1) != 1) _exit(3);
    for (int64_t w = firstWrite;; ++w) {
      const auto& [section, ident] = kKeys[static_cast<size_t>(w % 8)];
      ini.WriteInteger(section, ident, static_cast<int32_t>(w / 8 + 1));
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
      values[key] = reader.ReadInteger(kKeys[key].first, kKeys[key].second, -1);
      total += values[key];
    }
    ASSERT_EQ(values, AfterWrites(total)) << "round " << round;
    ASSERT_EQ(sandbox.Settings(), Render(values)) << "round " << round;
    ASSERT_GE(total, writes) << "round " << round;
    writes = total;
  }
  RecordProperty("CompletedWrites", std::to_string(writes));
  EXPECT_GT(writes, 0) << "no write was ever completed before a kill";
}

}  // namespace
