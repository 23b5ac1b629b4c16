#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "other_user.h"
#include "platform/ini/ini_file.h"
#include "platform/os/settings_directory.h"
#include "platform/os/single_instance.h"
#include "settings_sandbox.h"

namespace {

namespace fs = std::filesystem;

struct THomeCase {
  const char* name;
  // Makes what the row needs under root for the user, as root, and gives $HOME.
  std::function<std::string(const fs::path& root, uid_t user)> arrange;
  bool usable;
};

// The lock (with no runtime or state directory named) and the settings file (with no XDG_CONFIG_HOME) take their
// home by one rule; run as a user whose id no account has, so no fallback to an account's home gets in the way.
std::string CheckHome(const THomeCase& row, const std::string& home) {
  setenv("HOME", home.c_str(), 1);
  unsetenv("XDG_CONFIG_HOME");
  unsetenv("XDG_STATE_HOME");
  unsetenv("XDG_RUNTIME_DIR");
  const std::string settings = SettingsDirectory();
  const TSingleInstance lock("MyAppName");
  std::string saved;
  try {
    TIniFile("Runetab.ini").WriteString("Screen", "Top", "7");
    saved = "saved";
  } catch (const EIniFileException&) {
    saved = "refused";
  }
  const std::string expectedSettings = row.usable ? home + "/.config" : "";
  // Without a home the copies meet in the shared folder of the user's (single_instance_test.cpp).
  const std::string lockPrefix =
      row.usable ? home + "/.local/state/runetab/" : "/tmp/runetab-" + std::to_string(getuid());
  std::string faults;
  if (settings != expectedSettings) faults += "settings in '" + settings + "'; ";
  if (lock.Directory().rfind(lockPrefix, 0) != 0) {
    faults += "lock in '" + lock.Directory() + "'; ";
  }
  if (saved != (row.usable ? "saved" : "refused")) faults += "the save was " + saved + "; ";
  return faults;
}

TEST(HomeDirectory, TheLockAndTheSettingsTakeTheSameHomeOrNone) {
  if (!CanActAsOtherUsers()) GTEST_SKIP() << kNeedsOtherUsers;
  const std::vector<THomeCase> rows{
      {"the user's own home",
       [](const fs::path& root, uid_t user) {
         fs::create_directory(root / "home");
         chown((root / "home").c_str(), user, user);
         return (root / "home").string();
       },
       true},
      {"another user's home, as after su without -",
       [](const fs::path& root, uid_t) {
         fs::create_directory(root / "home");
         fs::permissions(root / "home", fs::perms::all);
         return (root / "home").string();
       },
       false},
      {"a home that does not exist",
       [](const fs::path& root, uid_t) { return (root / "missing").string(); },
       false},
      {"a relative home",
       [](const fs::path&, uid_t) { return std::string("home"); },
       false},
  };
  const uid_t user = ThrowawayUser(0);
  for (const THomeCase& row : rows) {
    SCOPED_TRACE(row.name);
    const SettingsSandbox sandbox;
    fs::permissions(sandbox.Root(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const std::string home = row.arrange(sandbox.Root(), user);
    EXPECT_EQ(RunAsUser(user, [&] { return CheckHome(row, home); }), "");
    fs::remove_all("/tmp/runetab-" + std::to_string(user));
    // Nothing was made in a home that is not the user's.
    if (!row.usable && fs::exists(sandbox.Root() / "home")) {
      EXPECT_TRUE(SettingsSandbox::Entries(sandbox.Root() / "home").empty());
    }
  }
}

}  // namespace
