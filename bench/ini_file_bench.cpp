#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/ini/ini_file.h"

namespace {

const std::string kSettings =
    "[Options]\nStamp=1\nAll=1\nMove=0\nOnTop=1\nLanguage=0\n[Screen]\nHide=218\nLeft=869\nTop=0\n";

// A settings directory of the benchmark's own, in the temporary directory ($TMPDIR, else /tmp): point TMPDIR at the
// disk to measure. It goes when the program ends.
class BenchDirectory {
 public:
  BenchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "runetab-ini-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
    setenv("XDG_CONFIG_HOME", path_.c_str(), 1);
  }
  ~BenchDirectory() { std::filesystem::remove_all(path_); }
  void Put(const std::string& text) const { std::ofstream(path_ / "Runetab.ini", std::ios::binary) << text; }
  std::string Label() const { return path_.parent_path().string(); }

 private:
  std::filesystem::path path_;
};

const BenchDirectory& Directory() {
  static const BenchDirectory directory;
  return directory;
}

void ReadAtStartUp(const TIniFile& ini) {
  benchmark::DoNotOptimize(ini.ReadBool("Options", "Move", false));
  benchmark::DoNotOptimize(ini.ReadBool("Options", "OnTop", true));
  benchmark::DoNotOptimize(ini.ReadBool("Options", "All", true));
  benchmark::DoNotOptimize(ini.ReadBool("Options", "Stamp", true));
  benchmark::DoNotOptimize(ini.ReadInteger("Screen", "Left", 869));
  benchmark::DoNotOptimize(ini.ReadInteger("Screen", "Top", 0));
  benchmark::DoNotOptimize(ini.ReadInteger("Options", "Language", 0));
  benchmark::DoNotOptimize(ini.ReadInteger("Screen", "Hide", 0));
}

// The eight reads of the start-up, each opening and reading the file.
void BM_StartUpRead(benchmark::State& state) {
  Directory().Put(kSettings);
  const TIniFile ini("Runetab.ini");
  for (auto _ : state) ReadAtStartUp(ini);
  state.SetLabel(Directory().Label());
}

// The same reads from a hostile 50 MB file whose keys stand at its end; it is too large to be loaded.
void BM_StartUpReadFrom50MegabyteFile(benchmark::State& state) {
  std::string big = "[Junk]\n";
  while (big.size() < 50 * 1024 * 1024) big += "Key=some value of a junk line\n";
  Directory().Put(big + kSettings);
  const TIniFile ini("Runetab.ini");
  for (auto _ : state) ReadAtStartUp(ini);
  state.SetLabel(Directory().Label());
}

// The shutdown save: the eight keys in one whole rewrite flushed to the disk, under the save's lock.
void BM_ShutdownSave(benchmark::State& state) {
  Directory().Put(kSettings);
  TIniFile ini("Runetab.ini");
  int32_t left = 0;
  for (auto _ : state) {
    const TIniFileLock saving(ini, TFileLock::TMode::Exclusive);
    ini.WriteEntries({
        {"Options", "Stamp", "1"},
        {"Options", "All", "1"},
        {"Options", "Move", "0"},
        {"Options", "OnTop", "1"},
        {"Screen", "Hide", "218"},
        {"Options", "Language", "0"},
        {"Screen", "Left", std::to_string(++left)},
        {"Screen", "Top", "0"},
    });
  }
  state.SetLabel(Directory().Label());
}

}  // namespace

BENCHMARK(BM_StartUpRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartUpReadFrom50MegabyteFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ShutdownSave)->Unit(benchmark::kMillisecond)->UseRealTime();
