#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "other_user.h"
#include "platform/ini/ini_file.h"
#include "settings_sandbox.h"

namespace {

// A file as a user leaves it after editing it by hand.
const std::string kHandEdited =
    "; Runetab settings, kept by hand\n"
    "[ options ]\n"
    "  stamp = 1   \n"
    "All=0\n"
    "# the caption bar\n"
    "MOVE=1\n"
    "\n"
    "[Fonts]\n"
    "Face = Terminal\n"
    "Left=5\n"
    "\n"
    "[screen]\n"
    "Hide = 218 ; tall\n"
    "Top=0x10\n"
    "stray line without equals\n"
    "[Options]\n"
    "OnTop=0\n";

std::string WithCrLf(const std::string& text) {
  std::string result;
  for (const char c : text) result += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return result;
}

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

struct EditCase {
  std::string name;
  std::function<void(TIniFile&)> edit;
  std::vector<std::pair<std::string, std::string>> changes;  // each text stands once in the file
};

void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }

class IniEditTest : public testing::TestWithParam<std::tuple<EditCase, bool>> {
 protected:
  SettingsSandbox sandbox_;
};

TEST_P(IniEditTest, ChangesOnlyItsOwnLines) {
  const auto& [c, crlf] = GetParam();
  const auto lines = [crlf = crlf](const std::string& text) { return crlf ? WithCrLf(text) : text; };
  std::string expected = lines(kHandEdited);
  for (const auto& [from, to] : c.changes) {
    const size_t at = expected.find(lines(from));
    ASSERT_NE(at, std::string::npos) << from;
    ASSERT_EQ(expected.find(lines(from), at + 1), std::string::npos) << from;
    expected.replace(at, lines(from).size(), lines(to));
  }
  sandbox_.WriteSettings(lines(kHandEdited));
  TIniFile ini("Runetab.ini");
  c.edit(ini);
  EXPECT_EQ(sandbox_.Settings(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    HandEditedFile, IniEditTest,
    testing::Combine(
        testing::Values(
            EditCase{"ReplaceKeepsTheNameAndTheBlanksBefore",
                     [](TIniFile& ini) { ini.WriteString("Options", "Stamp", "0"); },
                     {{"  stamp = 1   \n", "  stamp = 0\n"}}},
            EditCase{"ReplaceTakesTheWholeOldValue",
                     [](TIniFile& ini) { ini.WriteString("Screen", "Hide", "250"); },
                     {{"Hide = 218 ; tall\n", "Hide = 250\n"}}},
            EditCase{"ReplaceWhereTheSectionStandsAgain",
                     [](TIniFile& ini) { ini.WriteString("Options", "OnTop", "1"); },
                     {{"OnTop=0\n", "OnTop=1\n"}}},
            EditCase{"SameValueSameBytes", [](TIniFile& ini) { ini.WriteString("Fonts", "Left", "5"); }, {}},
            EditCase{"AddAfterTheLastKeyOfTheSection",
                     [](TIniFile& ini) { ini.WriteString("Options", "Language", "1"); },
                     {{"MOVE=1\n", "MOVE=1\nLanguage=1\n"}}},
            EditCase{"AddBeforeALineOfNeitherKind",
                     [](TIniFile& ini) { ini.WriteString("Screen", "Left", "-300"); },
                     {{"Top=0x10\n", "Top=0x10\nLeft=-300\n"}}},
            EditCase{"AddTheSectionAtTheEnd",
                     [](TIniFile& ini) { ini.WriteString("Extra", "Key", "a value"); },
                     {{"OnTop=0\n", "OnTop=0\n[Extra]\nKey=a value\n"}}},
            EditCase{"EraseSection",
                     [](TIniFile& ini) { ini.EraseSection("Screen"); },
                     {{"[screen]\nHide = 218 ; tall\nTop=0x10\n", ""}}},
            EditCase{"EraseEveryPlaceTheSectionStands",
                     [](TIniFile& ini) { ini.EraseSection("OPTIONS"); },
                     {{"[ options ]\n  stamp = 1   \nAll=0\n", ""}, {"MOVE=1\n", ""}, {"[Options]\nOnTop=0\n", ""}}},
            EditCase{"EraseAMissingSection", [](TIniFile& ini) { ini.EraseSection("Colours"); }, {}}),
        testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<EditCase, bool>>& param) {
      return std::get<0>(param.param).name + (std::get<1>(param.param) ? "CrLf" : "Lf");
    });

struct EndCase {
  std::string file;
  std::function<void(TIniFile&)> edit;
  std::string expected;
};

TEST(IniWriteTest, AFileWithoutFinalLineEndStaysWellFormed) {
  const std::vector<EndCase> cases = {
      {"[Options]\nMove=1", [](TIniFile& ini) { ini.WriteString("Options", "Language", "1"); },
       "[Options]\nMove=1\nLanguage=1\n"},
      {"[Options]\nMove=1", [](TIniFile& ini) { ini.WriteString("Screen", "Hide", "218"); },
       "[Options]\nMove=1\n[Screen]\nHide=218\n"},
      {"[Options]", [](TIniFile& ini) { ini.WriteString("Options", "Move", "1"); }, "[Options]\nMove=1\n"},
      {"[Options]\r\nMove=1", [](TIniFile& ini) { ini.WriteString("Options", "Language", "1"); },
       "[Options]\r\nMove=1\r\nLanguage=1\r\n"},
      {"[Options]\nMove=1", [](TIniFile& ini) { ini.WriteString("Options", "Move", "0"); }, "[Options]\nMove=0"},
      {"[Options]\nMove=1\n[Screen]\nHide=5", [](TIniFile& ini) { ini.EraseSection("Screen"); }, "[Options]\nMove=1\n"},
      {"\xEF\xBB\xBF[Options]\nMove=1\n", [](TIniFile& ini) { ini.EraseSection("Options"); }, "\xEF\xBB\xBF"},
  };
  for (const EndCase& c : cases) {
    SettingsSandbox sandbox;
    sandbox.WriteSettings(c.file);
    TIniFile ini("Runetab.ini");
    c.edit(ini);
    EXPECT_EQ(sandbox.Settings(), c.expected) << "from " << testing::PrintToString(c.file);
  }
}

// A lone CR ends a line for the writer as for the reader: the key after it is never taken into the value before it.
TEST(IniWriteTest, ALoneCrEndsALine) {
  const std::vector<EndCase> cases = {
      {"[Options]\nMove=1\rLanguage=1\n", [](TIniFile& ini) { ini.WriteString("Options", "Move", "0"); },
       "[Options]\nMove=0\rLanguage=1\n"},
      {"[Options]\nAll=0\r[Screen]\rHide=155\n", [](TIniFile& ini) { ini.WriteString("Screen", "Hide", "218"); },
       "[Options]\nAll=0\r[Screen]\rHide=218\n"},
      {"[Options]\rMove=1\r", [](TIniFile& ini) { ini.WriteString("Options", "Language", "1"); },
       "[Options]\rMove=1\rLanguage=1\r"},
      {"[Options]\rMove=1", [](TIniFile& ini) { ini.WriteString("Screen", "Top", "0"); },
       "[Options]\rMove=1\r[Screen]\rTop=0\r"},
      {"[Screen]\nHide=5\r[Options]\nMove=1\n", [](TIniFile& ini) { ini.EraseSection("Screen"); },
       "[Options]\nMove=1\n"},
  };
  for (const EndCase& c : cases) {
    SettingsSandbox sandbox;
    sandbox.WriteSettings(c.file);
    TIniFile ini("Runetab.ini");
    c.edit(ini);
    EXPECT_EQ(sandbox.Settings(), c.expected) << "from " << testing::PrintToString(c.file);
  }
}

TEST(IniWriteTest, TheFirstSaveWritesTheFileAndItsDirectories) {
  SettingsSandbox sandbox;
  const std::string directory = (sandbox.Root() / "home/.config/nested").string();
  setenv("XDG_CONFIG_HOME", directory.c_str(), 1);
  const mode_t oldMask = umask(022);
  TIniFile ini("RUNETAB.INI");
  ini.WriteEntries({{"Options", "Stamp", "1"},
                    {"Options", "All", "1"},
                    {"Options", "Move", "0"},
                    {"Options", "OnTop", "1"},
                    {"Screen", "Hide", "218"},
                    {"Options", "Language", "0"},
                    {"Screen", "Left", "869"},
                    {"Screen", "Top", "0"}});
  umask(oldMask);

  EXPECT_EQ(SettingsSandbox::ReadFile(directory + "/RUNETAB.INI"),
            "[Options]\nStamp=1\nAll=1\nMove=0\nOnTop=1\nLanguage=0\n[Screen]\nHide=218\nLeft=869\nTop=0\n");
  EXPECT_EQ(SettingsSandbox::Entries(directory), (std::vector<std::string>{".RUNETAB.INI.lock", "RUNETAB.INI"}));
  EXPECT_EQ(ModeOf(directory + "/RUNETAB.INI"), 0644u);
  for (const char* made : {"home", "home/.config", "home/.config/nested"}) {
    EXPECT_EQ(ModeOf((sandbox.Root() / made).string()), 0700u) << made;
  }
}

TEST(IniWriteTest, TheFileKeepsItsPermissions) {
  SettingsSandbox sandbox;
  sandbox.WriteSettings("[Options]\nMove=1\n");
  ASSERT_EQ(chmod(sandbox.SettingsPath().c_str(), 0640), 0);
  TIniFile("Runetab.ini").WriteString("Options", "Move", "0");
  EXPECT_EQ(ModeOf(sandbox.SettingsPath()), 0640u);
  EXPECT_EQ(sandbox.Settings(), "[Options]\nMove=0\n");
}

// Root's save of a user's file, as by sudo with the user's environment: the file stays the user's, and the user's
// own next save goes through.
// Root follows a link of its own to a user's file (never a folder of the user's that the environment names, which
// other_users_files_test.cpp shows): the file stays the user's, and so does the lock beside it.
TEST(IniWriteTest, ARootSaveLeavesTheFileItsOwnersOwnerGroupAndMode) {
  if (!CanActAsOtherUsers()) GTEST_SKIP() << kNeedsOtherUsers;
  SettingsSandbox sandbox;
  const uid_t user = ThrowawayUser(0);
  const std::filesystem::path users = sandbox.Root() / "user";
  const std::filesystem::path usersFile = users / "Runetab.ini";
  SettingsSandbox::WriteFile(usersFile, "[Options]\nMove=1\n");
  for (const std::filesystem::path& mine : {users, usersFile}) ASSERT_EQ(chown(mine.c_str(), user, user), 0);
  ASSERT_EQ(chmod(sandbox.Root().c_str(), 0711), 0);
  ASSERT_EQ(chmod(usersFile.c_str(), 0640), 0);
  std::filesystem::create_directories(sandbox.ConfigDirectory());
  std::filesystem::create_symlink(usersFile, sandbox.SettingsPath());

  TIniFile("Runetab.ini").WriteString("Options", "Move", "0");
  struct stat info {};
  ASSERT_EQ(stat(usersFile.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, user);
  EXPECT_EQ(info.st_gid, user);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(SettingsSandbox::ReadFile(usersFile), "[Options]\nMove=0\n");
  ASSERT_EQ(stat((users / ".Runetab.ini.lock").c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, user) << "the lock file";

  EXPECT_EQ(RunAsUser(user,
                      [&] {
                        setenv("XDG_CONFIG_HOME", users.c_str(), 1);
                        try {
                          TIniFile("Runetab.ini").WriteString("Screen", "Top", "7");
                          return std::string();
                        } catch (const EIniFileException& error) {
                          return std::string(error.what());
                        }
                      }),
            "");
  EXPECT_EQ(SettingsSandbox::ReadFile(usersFile), "[Options]\nMove=0\n[Screen]\nTop=7\n");
}

TEST(IniWriteTest, ALinkedFileIsWrittenAtItsTargetAndStaysALink) {
  SettingsSandbox sandbox;
  const std::filesystem::path target = sandbox.Root() / "dotfiles/runetab.ini";
  SettingsSandbox::WriteFile(target, "[Options]\nMove=1\n");
  std::filesystem::create_directories(sandbox.ConfigDirectory());
  std::filesystem::create_symlink("../dotfiles/runetab.ini", sandbox.Root() / "config/link.ini");
  std::filesystem::create_symlink("link.ini", sandbox.SettingsPath());

  TIniFile ini("Runetab.ini");
  ini.WriteString("Options", "Move", "0");
  ini.WriteString("Screen", "Top", "7");

  EXPECT_TRUE(std::filesystem::is_symlink(sandbox.SettingsPath()));
  EXPECT_TRUE(std::filesystem::is_symlink(sandbox.Root() / "config/link.ini"));
  EXPECT_EQ(SettingsSandbox::ReadFile(target), "[Options]\nMove=0\n[Screen]\nTop=7\n");
  EXPECT_EQ(SettingsSandbox::Entries(target.parent_path()),
            (std::vector<std::string>{".runetab.ini.lock", "runetab.ini"}));
}

TEST(IniWriteTest, ADanglingLinkGetsItsTarget) {
  SettingsSandbox sandbox;
  std::filesystem::create_directories(sandbox.ConfigDirectory());
  std::filesystem::create_directories(sandbox.Root() / "dotfiles");
  std::filesystem::create_symlink(sandbox.Root() / "dotfiles/runetab.ini", sandbox.SettingsPath());
  TIniFile("Runetab.ini").WriteString("Screen", "Left", "32");
  EXPECT_TRUE(std::filesystem::is_symlink(sandbox.SettingsPath()));
  EXPECT_EQ(SettingsSandbox::ReadFile(sandbox.Root() / "dotfiles/runetab.ini"), "[Screen]\nLeft=32\n");
}

TEST(IniWriteTest, AKeyAmongThousandsOfSections) {
  SettingsSandbox sandbox;
  std::string sections;
  for (int i = 0; i < 5000; ++i) sections += "[S" + std::to_string(i) + "]\nK=" + std::to_string(i) + "\n";
  sandbox.WriteSettings(sections);
  TIniFile ini("Runetab.ini");
  ini.WriteString("s2500", "k", "-1");
  std::string expected = sections;
  expected.replace(expected.find("[S2500]\nK=2500\n"), 15, "[S2500]\nK=-1\n");
  EXPECT_EQ(sandbox.Settings(), expected);
  EXPECT_EQ(ini.ReadInteger("S2500", "K", 0), -1);
}

TEST(IniWriteTest, WhatIsWrittenReadsBack) {
  SettingsSandbox sandbox;
  TIniFile ini("Runetab.ini");
  ini.WriteString("Screen", "Hide", std::to_string(INT32_MIN));
  ini.WriteString("Screen", "Left", std::to_string(INT32_MAX));
  ini.WriteString("Options", "OnTop", "0");
  ini.WriteString("Options", "Note", "  padded ; not a comment  ");
  EXPECT_EQ(ini.ReadInteger("Screen", "Hide", 0), INT32_MIN);
  EXPECT_EQ(ini.ReadInteger("Screen", "Left", 0), INT32_MAX);
  EXPECT_FALSE(ini.ReadBool("Options", "OnTop", true));
  EXPECT_EQ(ini.ReadString("Options", "Note", ""), "padded ; not a comment");
}

}  // namespace
