#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/ini/ini_file.h"
#include "platform/os/file_io.h"
#include "settings_sandbox.h"

namespace {

using namespace std::string_literals;

constexpr const char* kDefault = "<default>";

struct ValueCase {
  std::string name;
  std::string file;
  std::string section;
  std::string ident;
  std::optional<std::string> expected;  // nothing: the default
};

void PrintTo(const ValueCase& c, std::ostream* out) { *out << c.name; }

class IniValueTest : public testing::TestWithParam<ValueCase> {
 protected:
  SettingsSandbox sandbox_;
};

TEST_P(IniValueTest, ReadsTheValueOrTheDefault) {
  sandbox_.WriteSettings(GetParam().file);
  const std::string value = TIniFile("Runetab.ini").ReadString(GetParam().section, GetParam().ident, kDefault);
  EXPECT_EQ(value, GetParam().expected.value_or(kDefault));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, IniValueTest,
    testing::Values(
        ValueCase{"Plain", "[Options]\nMove=1\n", "Options", "Move", "1"},
        ValueCase{"NamesInAnyCase", "[options]\nonTOP=0\n", "OPTIONS", "OnTop", "0"},
        ValueCase{"KeyOfTheOtherSection", "[Options]\nHide=5\n[Screen]\nTop=0\n", "Screen", "Hide", std::nullopt},
        ValueCase{"KeyAboveEverySection", "Hide=5\n[Screen]\nTop=0\n", "Screen", "Hide", std::nullopt},
        ValueCase{"MissingSection", "[Options]\nMove=1\n", "Screen", "Move", std::nullopt},
        ValueCase{"EmptyFile", "", "Options", "Move", std::nullopt},
        ValueCase{"CrLf", "[Options]\r\nStamp=0\r\nMove=1\r\n", "Options", "Move", "1"},
        ValueCase{"NoFinalLineEnd", "[Options]\nMove=1", "Options", "Move", "1"},
        ValueCase{"LoneCrEndsTheValue", "[Options]\nMove=1\rLanguage=1\n", "Options", "Move", "1"},
        ValueCase{"KeyAfterALoneCr", "[Options]\nMove=1\rLanguage=1\n", "Options", "Language", "1"},
        ValueCase{"SectionAfterALoneCr", "[Options]\nAll=0\r [Screen]\rHide=155\n", "Screen", "Hide", "155"},
        ValueCase{"CrCrLf", "[Options]\r\r\nMove=1\r\r\nAll=0\n", "Options", "All", "0"},
        ValueCase{"BlanksAroundNamesAndValue", "  [ Options ]  \n\t Move \t=\t 1 \t\n", "Options", "Move", "1"},
        ValueCase{"BlanksInTheAskedNames", "[Options]\nMove=1\n", " Options ", " Move ", "1"},
        ValueCase{"CommentLines", "[Options]\n;Move=1\n  # Move=2\nMove=3\n", "Options", "Move", "3"},
        ValueCase{"CommentedSection", "[Screen]\n; [Options]\nMove=1\n", "Options", "Move", std::nullopt},
        ValueCase{"SemicolonInAValue", "[Options]\nMove=1 ; on\n", "Options", "Move", "1 ; on"},
        ValueCase{"LineOfNeitherKind", "[Options]\nthis is no key\nMove=1\n", "Options", "Move", "1"},
        ValueCase{"SectionWithoutClosingBracket", "[Screen]\n[Options\nMove=1\n", "Options", "Move", "1"},
        ValueCase{"TextAfterTheSection", "[Options] ; main\nMove=1\n", "Options", "Move", "1"},
        ValueCase{"EmptyValue", "[Options]\nMove=\n", "Options", "Move", ""},
        ValueCase{"EqualsInTheValue", "[Options]\nMove=a=b\n", "Options", "Move", "a=b"},
        ValueCase{"FirstOfTwoKeys", "[Options]\nMove=1\nmove=2\n", "Options", "Move", "1"},
        ValueCase{"SectionStandingTwice", "[Options]\nStamp=1\n[Screen]\n[options]\nMove=7\n", "Options", "Move", "7"},
        ValueCase{"LongValueCut", "[Options]\nNote=" + std::string(2000, 'x') + "\n", "Options", "Note",
                  std::string(1023, 'x')},
        ValueCase{"NulInAnotherLine", "[Options]\nNo\0te=\0\nMove=1\n"s, "Options", "Move", "1"},
        ValueCase{"NulInTheSectionName", "[Opt\0ions]\nMove=1\n"s, "Options", "Move", std::nullopt},
        ValueCase{"BytesAbove127", "[Options]\n\xC3\xA9t\xE9=1\nMove=\xFF\x80\n", "Options", "Move", "\xFF\x80"},
        ValueCase{"ByteOrderMark", "\xEF\xBB\xBF[Options]\nMove=1\n", "Options", "Move", "1"}),
    [](const testing::TestParamInfo<ValueCase>& param) { return param.param.name; });

// The settings keys as the program reads them: integers and flags with their defaults.
struct NumberCase {
  std::string value;
  std::string ident;
  int32_t defaultValue;
  int32_t expected;
};

void PrintTo(const NumberCase& c, std::ostream* out) { *out << c.ident << "=" << testing::PrintToString(c.value); }

class IniNumberTest : public testing::TestWithParam<NumberCase> {
 protected:
  SettingsSandbox sandbox_;
};

TEST_P(IniNumberTest, ReadsTheIntegerAndTheFlag) {
  const NumberCase& c = GetParam();
  sandbox_.WriteSettings("[Options]\n" + c.ident + "=" + c.value + "\n");
  const TIniFile ini("Runetab.ini");
  EXPECT_EQ(ini.ReadInteger("Options", c.ident, c.defaultValue), c.expected) << c.ident << "=" << c.value;
  if (c.defaultValue == 0 || c.defaultValue == 1) {
    EXPECT_EQ(ini.ReadBool("Options", c.ident, c.defaultValue == 1), c.expected != 0) << c.ident << "=" << c.value;
  }
}

INSTANTIATE_TEST_SUITE_P(
    SettingsKeys, IniNumberTest,
    testing::Values(NumberCase{"yes", "Move", 0, 0}, NumberCase{"yes", "OnTop", 1, 1}, NumberCase{"0", "OnTop", 1, 0},
                    NumberCase{"2", "All", 1, 2}, NumberCase{"-1", "Stamp", 1, -1}, NumberCase{"", "Stamp", 1, 1},
                    NumberCase{"0x20", "Left", 869, 32}, NumberCase{"0X20", "Left", 869, 32},
                    NumberCase{"$20", "Left", 869, 32}, NumberCase{"0x", "Left", 869, 869},
                    NumberCase{"0x-5", "Left", 869, 869}, NumberCase{"+7", "Top", 0, 7}, NumberCase{"-7", "Top", 0, -7},
                    NumberCase{"7px", "Top", 0, 0}, NumberCase{" 7 ", "Top", 0, 7}, NumberCase{"01", "Language", 0, 1},
                    NumberCase{"2", "Language", 0, 2}, NumberCase{"-2147483648", "Hide", 0, INT32_MIN},
                    NumberCase{"2147483648", "Hide", 0, 0}, NumberCase{"0xFFFFFFFF", "Hide", 0, -1}));

TEST(IniReadTest, AMissingFileGivesDefaultsAndCreatesNothing) {
  SettingsSandbox sandbox;
  const TIniFile ini("Runetab.ini");
  EXPECT_EQ(ini.ReadBool("Options", "OnTop", true), true);
  EXPECT_EQ(ini.ReadInteger("Screen", "Left", 869), 869);
  EXPECT_EQ(ini.ReadString("Options", "Move", "none"), "none");
  EXPECT_FALSE(std::filesystem::exists(sandbox.ConfigDirectory()));

  std::filesystem::create_directories(sandbox.ConfigDirectory());
  EXPECT_EQ(ini.ReadInteger("Screen", "Top", 3), 3);
  EXPECT_TRUE(SettingsSandbox::Entries(sandbox.ConfigDirectory()).empty());
}

TEST(IniReadTest, ReadingLeavesTheFileAlone) {
  SettingsSandbox sandbox;
  sandbox.WriteSettings("[Options]\nMove=1\n");
  const auto anHourAgo = std::filesystem::last_write_time(sandbox.SettingsPath()) - std::chrono::hours(1);
  std::filesystem::last_write_time(sandbox.SettingsPath(), anHourAgo);
  const TIniFile ini("Runetab.ini");
  EXPECT_TRUE(ini.ReadBool("Options", "Move", false));
  EXPECT_EQ(ini.ReadInteger("Options", "Language", 0), 0);
  EXPECT_EQ(sandbox.Settings(), "[Options]\nMove=1\n");
  EXPECT_EQ(std::filesystem::last_write_time(sandbox.SettingsPath()), anHourAgo);
  EXPECT_EQ(SettingsSandbox::Entries(sandbox.ConfigDirectory()), std::vector<std::string>{"Runetab.ini"});
}

TEST(IniReadTest, TheNameIsUsedInTheCaseGiven) {
  SettingsSandbox sandbox;
  sandbox.WriteSettings("[Options]\nMove=1\n");
  EXPECT_EQ(TIniFile("Runetab.ini").FileName(), "Runetab.ini");
  EXPECT_TRUE(TIniFile("Runetab.ini").ReadBool("Options", "Move", false));
  EXPECT_FALSE(TIniFile("RUNETAB.INI").ReadBool("Options", "Move", false));
}

TEST(IniReadTest, TheDirectoryFollowsTheEnvironment) {
  SettingsSandbox sandbox;
  SettingsSandbox::WriteFile(sandbox.Root() / "home/.config/Runetab.ini", "[Options]\nLanguage=1\n");
  setenv("HOME", (sandbox.Root() / "home").c_str(), 1);
  setenv("XDG_CONFIG_HOME", "relative/config", 1);
  EXPECT_EQ(TIniFile("Runetab.ini").ReadInteger("Options", "Language", 0), 1);
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(TIniFile("Runetab.ini").ReadInteger("Options", "Language", 0), 1);
  setenv("XDG_CONFIG_HOME", sandbox.ConfigDirectory().c_str(), 1);
  EXPECT_EQ(TIniFile("Runetab.ini").ReadInteger("Options", "Language", 0), 0);
}

// Files that no program writes but a disk, an editor or a prankster can leave: the right value or the default.
TEST(IniReadTest, HostileFilesGiveTheValueOrTheDefault) {
  SettingsSandbox sandbox;
  const TIniFile ini("Runetab.ini");

  // Up to the largest file that can be a settings file, read whole; one byte more and it is not read at all.
  const std::string keys = "[Options]\nMove=1\n";
  const std::string junk = "Key=some value of a junk line\n";
  std::string big = "[Junk]\n";
  while (big.size() + junk.size() <= kMaxFileTextBytes - keys.size()) big += junk;
  big.resize(kMaxFileTextBytes - keys.size(), '\n');
  sandbox.WriteSettings(big + keys);
  EXPECT_TRUE(ini.ReadBool("Options", "Move", false));
  EXPECT_EQ(ini.ReadInteger("Options", "Language", 4), 4);
  sandbox.WriteSettings("\n" + big + keys);
  EXPECT_FALSE(ini.ReadBool("Options", "Move", false));

  sandbox.WriteSettings("[Options]\nNote=" + std::string(1024 * 1024, 'n') + "\nMove=1\n" + std::string(1 << 20, 'z'));
  EXPECT_TRUE(ini.ReadBool("Options", "Move", false));
  EXPECT_EQ(ini.ReadString("Options", "Note", ""), std::string(1023, 'n'));

  sandbox.WriteSettings(std::string(50 * 1024 * 1024, '\0'));
  EXPECT_EQ(ini.ReadInteger("Options", "Language", 4), 4);

  std::string sections;
  for (int i = 0; i < 20000; ++i) sections += "[S" + std::to_string(i) + "]\nK=" + std::to_string(i) + "\n";
  sandbox.WriteSettings(sections);
  EXPECT_EQ(ini.ReadInteger("S19999", "K", -1), 19999);
  EXPECT_EQ(ini.ReadInteger("S20000", "K", -1), -1);
}

TEST(IniReadTest, SomethingElseThanAFileGivesTheDefault) {
  SettingsSandbox sandbox;
  const TIniFile ini("Runetab.ini");
  std::filesystem::create_directories(sandbox.SettingsPath());
  EXPECT_EQ(ini.ReadInteger("Options", "Language", 4), 4);
  std::filesystem::remove(sandbox.SettingsPath());

  // A pipe of that name must not hold the start-up.
  ASSERT_EQ(mkfifo(sandbox.SettingsPath().c_str(), 0600), 0);
  EXPECT_EQ(ini.ReadInteger("Options", "Language", 4), 4);
}

}  // namespace
