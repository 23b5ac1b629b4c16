#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "file_size_limit.h"
#include "platform/ini/ini_file.h"
#include "platform/os/file_io.h"
#include "refused_file_access.h"
#include "settings_sandbox.h"

namespace {

const std::string kSettings = "; mine\n[Options]\nMove=1\n[Screen]\nHide=218\n";

void ExpectRefused(const std::function<void()>& write, const std::string& text) {
  try {
    write();
    ADD_FAILURE() << "the write went through";
  } catch (const EIniFileException& error) {
    EXPECT_STREQ(error.what(), text.c_str());
  }
}

class IniWriteErrorTest : public testing::Test {
 protected:
  void SetUp() override { sandbox_.WriteSettings(kSettings); }
  void ExpectEveryChangeRefused(const std::string& fileName = "Runetab.ini") {
    TIniFile ini(fileName);
    const std::string text = "Unable to write to " + fileName;
    ExpectRefused([&] { ini.WriteString("Options", "Move", "0"); }, text);
    ExpectRefused([&] { ini.WriteEntries({{"Screen", "Top", "5"}, {"Options", "Move", "0"}}); }, text);
    ExpectRefused([&] { ini.EraseSection("Screen"); }, text);
  }
  void ExpectUntouched() {
    EXPECT_EQ(sandbox_.Settings(), kSettings);
    EXPECT_EQ(SettingsSandbox::Entries(sandbox_.ConfigDirectory()), std::vector<std::string>{"Runetab.ini"});
  }

  SettingsSandbox sandbox_;
};

TEST_F(IniWriteErrorTest, AReadOnlyFile) {
  const TRefusedFileAccess refusal(sandbox_.SettingsPath(), TRefusedFileAccess::TWhat::kWriting);
  ExpectEveryChangeRefused();
  ExpectUntouched();
}

// The user's way to freeze the settings, which root's run must keep too: no permission bit stops root.
TEST_F(IniWriteErrorTest, AFileWithoutItsOwnersWriteBitIsRefusedEvenToRoot) {
  // 0444, and 0460: the group may write, the owner may not.
  for (const mode_t bits : {0444, 0460}) {
    SCOPED_TRACE(bits);
    ASSERT_EQ(chmod(sandbox_.SettingsPath().c_str(), bits), 0);
    ExpectEveryChangeRefused();
    ExpectUntouched();
  }
}

TEST_F(IniWriteErrorTest, AnUnwritableDirectory) {
  const TRefusedFileAccess refusal(sandbox_.ConfigDirectory(), TRefusedFileAccess::TWhat::kNewNames);
  ExpectEveryChangeRefused();
  ExpectUntouched();
}

TEST_F(IniWriteErrorTest, AFullDisk) {
  std::filesystem::copy_file(sandbox_.SettingsPath(), sandbox_.ConfigDirectory() + "/RUNETAB.INI");
  {
    TFileSizeLimit limit(kSettings.size() / 2);
    ExpectEveryChangeRefused("RUNETAB.INI");
  }
  EXPECT_EQ(SettingsSandbox::ReadFile(sandbox_.ConfigDirectory() + "/RUNETAB.INI"), kSettings);
  EXPECT_EQ(SettingsSandbox::Entries(sandbox_.ConfigDirectory()),
            (std::vector<std::string>{".RUNETAB.INI.lock", "RUNETAB.INI", "Runetab.ini"}));
}

// One byte over the largest settings file, sparse: not loaded, read as the defaults, never replaced; what it holds
// stays, its size too.
TEST_F(IniWriteErrorTest, AFileTooLargeToBeASettingsFile) {
  constexpr off_t kSize = kMaxFileTextBytes + 1;
  ASSERT_EQ(truncate(sandbox_.SettingsPath().c_str(), kSize), 0);
  const TIniFile ini("Runetab.ini");
  EXPECT_FALSE(ini.ReadBool("Options", "Move", false));
  EXPECT_EQ(ini.ReadInteger("Screen", "Hide", 0), 0);
  ExpectEveryChangeRefused();
  EXPECT_EQ(std::filesystem::file_size(sandbox_.SettingsPath()), static_cast<std::uintmax_t>(kSize));
  std::string start(kSettings.size(), '\0');
  std::ifstream(sandbox_.SettingsPath(), std::ios::binary).read(start.data(), static_cast<std::streamsize>(start.size()));
  EXPECT_EQ(start, kSettings);
  EXPECT_EQ(SettingsSandbox::Entries(sandbox_.ConfigDirectory()), std::vector<std::string>{"Runetab.ini"});
}

// A file of exactly `size` bytes: the keys, then a comment that fills it up.
std::string FileOfSize(const std::string& keys, size_t size) {
  const std::string comment = "; " + std::string(size - keys.size() - 3, 'x') + "\n";
  return keys + comment;
}

// The reader takes a file up to kMaxFileTextBytes; a write that would grow it past that is refused as a whole, so
// that the program's own save never leaves a file it cannot read. One that keeps within it goes through.
TEST_F(IniWriteErrorTest, AFileAtTheSizeLimitIsNeverGrownPastIt) {
  const std::string keys = "[Options]\nMove=1\n";
  struct Case {
    const char* name;
    size_t size;
    std::vector<TIniEntry> entries;
    bool written;
  };
  const std::vector<Case> cases = {
      {"at the limit, a key added", kMaxFileTextBytes, {{"Options", "Stamp", "1"}}, false},
      {"at the limit, a longer value", kMaxFileTextBytes, {{"Options", "Move", "10"}}, false},
      {"at the limit, a key added and the file's own key", kMaxFileTextBytes,
       {{"Options", "Move", "0"}, {"Options", "Stamp", "1"}}, false},
      {"at the limit, a value as long", kMaxFileTextBytes, {{"Options", "Move", "0"}}, true},
      {"the added key just fits", kMaxFileTextBytes - 8, {{"Options", "Stamp", "1"}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string before = FileOfSize(keys, c.size);
    sandbox_.WriteSettings(before);
    TIniFile ini("Runetab.ini");
    if (c.written) {
      ini.WriteEntries(c.entries);
      EXPECT_LE(sandbox_.Settings().size(), kMaxFileTextBytes);
    } else {
      ExpectRefused([&] { ini.WriteEntries(c.entries); }, "Unable to write to Runetab.ini");
      EXPECT_EQ(sandbox_.Settings(), before);
    }
    for (const TIniEntry& entry : c.entries) {
      EXPECT_EQ(ini.ReadString(entry.section, entry.ident, "none") == entry.value, c.written) << entry.ident;
    }
    EXPECT_EQ(ini.ReadString("Options", "Move", "none").empty(), false) << "the file is still read";
  }
}

// A settings directory named below a regular file cannot be made: the home's own is taken instead.
TEST_F(IniWriteErrorTest, ADirectoryBelowARegularFile) {
  const std::filesystem::path blocker = sandbox_.Root() / "blocker";
  SettingsSandbox::WriteFile(blocker, "not a directory\n");
  setenv("XDG_CONFIG_HOME", (blocker / "config").c_str(), 1);
  TIniFile("Runetab.ini").WriteString("Options", "Move", "0");
  EXPECT_EQ(SettingsSandbox::ReadFile(blocker), "not a directory\n");
  EXPECT_EQ(SettingsSandbox::ReadFile(sandbox_.HomeDirectory() / ".config/Runetab.ini"), "[Options]\nMove=0\n");
}

TEST_F(IniWriteErrorTest, ADirectoryInPlaceOfTheFile) {
  std::filesystem::remove(sandbox_.SettingsPath());
  std::filesystem::create_directory(sandbox_.SettingsPath());
  ExpectEveryChangeRefused();
  EXPECT_TRUE(std::filesystem::is_directory(sandbox_.SettingsPath()));
  EXPECT_TRUE(std::filesystem::is_empty(sandbox_.SettingsPath()));
}

TEST_F(IniWriteErrorTest, AnUnreadableFileIsNotReplaced) {
  {
    const TRefusedFileAccess refusal(sandbox_.SettingsPath(), TRefusedFileAccess::TWhat::kReading);
    ExpectEveryChangeRefused();
  }
  ExpectUntouched();
}

TEST_F(IniWriteErrorTest, AKeyThatWouldBreakTheFile) {
  TIniFile ini("Runetab.ini");
  const std::string text = "Unable to write to Runetab.ini";
  ExpectRefused([&] { ini.WriteString("Options", "Move", "1\n[Screen]\nHide=5"); }, text);
  ExpectRefused([&] { ini.WriteString("Options", "Move", "1\r"); }, text);
  ExpectRefused([&] { ini.WriteString("Opt]ions", "Move", "1"); }, text);
  ExpectRefused([&] { ini.WriteString("Options", "Mo=ve", "1"); }, text);
  for (const char* ident : {"[Screen", " ;Move", "#Move"}) {
    ExpectRefused([&] { ini.WriteString("Options", ident, "1"); }, text);
  }
  ExpectUntouched();
}

}  // namespace
