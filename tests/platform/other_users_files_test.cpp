#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "other_user.h"
#include "platform/ini/ini_file.h"
#include "platform/os/settings_directory.h"
#include "settings_sandbox.h"

namespace {

namespace fs = std::filesystem;

const std::vector<TIniEntry> kSave{{"Options", "Stamp", "1"}, {"Options", "All", "1"}, {"Options", "Move", "0"},
                                   {"Options", "OnTop", "1"}, {"Screen", "Hide", "218"}, {"Options", "Language", "0"},
                                   {"Screen", "Left", "869"}, {"Screen", "Top", "0"}};

// The program's save: under the exclusive lock, the eight keys in one write. "saved" or "refused".
std::string Save() {
  TIniFile ini("Runetab.ini");
  try {
    const TIniFileLock lock(ini, TFileLock::TMode::Exclusive);
    ini.WriteEntries(kSave);
    return "saved";
  } catch (const EIniFileException&) {
    return "refused";
  }
}

// Every name under the directory with its owner, kind and text, to show what a run made or changed there.
std::string Contents(const fs::path& directory) {
  std::string listing;
  for (const auto& entry : fs::recursive_directory_iterator(directory)) {
    struct stat info {};
    lstat(entry.path().c_str(), &info);
    listing += entry.path().lexically_relative(directory).string() + " uid " + std::to_string(info.st_uid);
    if (S_ISREG(info.st_mode)) listing += " '" + SettingsSandbox::ReadFile(entry.path()) + "'";
    if (S_ISLNK(info.st_mode)) listing += " -> " + fs::read_symlink(entry.path()).string();
    listing += "\n";
  }
  return listing;
}

void GiveTo(const fs::path& path, uid_t user) { lchown(path.c_str(), user, user); }

struct TRootCase {
  const char* name;
  // Leaves Runetab.ini in the user's folder as the user made it, and what it points at in a folder of root's alone.
  std::function<void(const fs::path& users, const fs::path& rootOnly, uid_t user)> arrange;
  // Whether the user's own save goes through afterwards (a link into root's folder keeps it out, as it should).
  bool userSavesAfter;
};

// Debian's su without - keeps the user's XDG_CONFIG_HOME: root's run must use root's own folder, never make a file
// in the user's (the user could not replace it) and never follow the user's links to root's files.
TEST(OtherUsersFiles, RootKeepsToItsOwnFolderWhateverTheEnvironmentNames) {
  if (!CanActAsOtherUsers()) GTEST_SKIP() << kNeedsOtherUsers;
  const std::vector<TRootCase> rows{
      {"no file yet", [](const fs::path&, const fs::path&, uid_t) {}, true},
      {"a link to a file of root's alone",
       [](const fs::path& users, const fs::path& rootOnly, uid_t user) {
         SettingsSandbox::WriteFile(rootOnly / "secret", "root's own\n");
         fs::permissions(rootOnly / "secret", fs::perms::owner_read | fs::perms::owner_write);
         fs::create_symlink(rootOnly / "secret", users / "Runetab.ini");
         GiveTo(users / "Runetab.ini", user);
       },
       false},
      {"a dangling link into root's folder",
       [](const fs::path& users, const fs::path& rootOnly, uid_t user) {
         fs::create_symlink(rootOnly / "made", users / "Runetab.ini");
         GiveTo(users / "Runetab.ini", user);
       },
       false},
      {"a link to a device",
       [](const fs::path& users, const fs::path& rootOnly, uid_t user) {
         ASSERT_EQ(mknod((rootOnly / "zero").c_str(), S_IFCHR | 0666, makedev(1, 5)), 0);
         fs::create_symlink(rootOnly / "zero", users / "Runetab.ini");
         GiveTo(users / "Runetab.ini", user);
       },
       false},
  };
  const uid_t user = ThrowawayUser(0);
  for (const TRootCase& row : rows) {
    SCOPED_TRACE(row.name);
    const SettingsSandbox sandbox;
    fs::permissions(sandbox.Root(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const fs::path users = sandbox.Root() / "user" / ".config";
    const fs::path rootOnly = sandbox.Root() / "root-only";
    const fs::path rootsHome = sandbox.Root() / "root-home";
    fs::create_directories(users);
    GiveTo(users.parent_path(), user);
    GiveTo(users, user);
    fs::create_directory(rootOnly);
    fs::permissions(rootOnly, fs::perms::owner_all);
    fs::create_directory(rootsHome);
    row.arrange(users, rootOnly, user);
    const std::string usersBefore = Contents(users);
    const std::string rootsBefore = Contents(rootOnly);

    setenv("XDG_CONFIG_HOME", users.c_str(), 1);
    setenv("HOME", rootsHome.c_str(), 1);
    EXPECT_EQ(SettingsDirectory(), (rootsHome / ".config").string());
    EXPECT_EQ(Save(), "saved");
    EXPECT_EQ(Contents(users), usersBefore) << "root changed the user's folder";
    EXPECT_EQ(Contents(rootOnly), rootsBefore) << "root followed the user's link";
    EXPECT_TRUE(fs::exists(rootsHome / ".config" / "Runetab.ini"));

    const std::string usersSave = RunAsUser(user, [&] {
      setenv("HOME", users.parent_path().c_str(), 1);
      return Save();
    });
    EXPECT_EQ(usersSave, row.userSavesAfter ? "saved" : "refused");
  }
}

struct TLinkCase {
  const char* name;
  // Makes Runetab.ini in the user's folder lead, through links, towards the user's file "victim"; the neighbour is
  // another local user who may write in "shared" or "sticky".
  std::function<void(const fs::path& root, uid_t user, uid_t neighbour)> arrange;
  bool saved;
};

// A link that another user may change could send the save onto any file of the user's; one that only the user (or
// root) can change is followed, as the user meant.
TEST(OtherUsersFiles, ASaveGoesThroughNoLinkThatAnotherUserMayChange) {
  if (!CanActAsOtherUsers()) GTEST_SKIP() << kNeedsOtherUsers;
  const auto link = [](const fs::path& target, const fs::path& at, uid_t owner) {
    fs::create_symlink(target, at);
    GiveTo(at, owner);
  };
  const std::vector<TLinkCase> rows{
      {"the user's link in the user's folder",
       [&](const fs::path& root, uid_t user, uid_t) { link(root / "victim", root / "config/Runetab.ini", user); },
       true},
      {"a link of root's",
       [&](const fs::path& root, uid_t, uid_t) { link(root / "victim", root / "config/Runetab.ini", 0); },
       true},
      {"the user's link in a sticky folder that everyone may write in",
       [&](const fs::path& root, uid_t user, uid_t) {
         link(root / "sticky/Runetab.ini", root / "config/Runetab.ini", user);
         link(root / "victim", root / "sticky/Runetab.ini", user);
       },
       true},
      {"a link of the neighbour's in the user's folder",
       [&](const fs::path& root, uid_t, uid_t neighbour) {
         link(root / "victim", root / "config/Runetab.ini", neighbour);
       },
       false},
      {"the neighbour's link in a sticky folder",
       [&](const fs::path& root, uid_t user, uid_t neighbour) {
         link(root / "sticky/Runetab.ini", root / "config/Runetab.ini", user);
         link(root / "victim", root / "sticky/Runetab.ini", neighbour);
       },
       false},
      {"the user's link in a folder that the neighbour may write in",
       [&](const fs::path& root, uid_t user, uid_t) {
         link(root / "shared/Runetab.ini", root / "config/Runetab.ini", user);
         link(root / "victim", root / "shared/Runetab.ini", user);
       },
       false},
      {"the neighbour's link to a folder on the way",
       [&](const fs::path& root, uid_t user, uid_t neighbour) {
         link(root / "shared/folder/victim", root / "config/Runetab.ini", user);
         link(root, root / "shared/folder", neighbour);
       },
       false},
  };
  const uid_t user = ThrowawayUser(0);
  const uid_t neighbour = ThrowawayUser(1);
  for (const TLinkCase& row : rows) {
    SCOPED_TRACE(row.name);
    const SettingsSandbox sandbox;
    const fs::path& root = sandbox.Root();
    fs::create_directory(root / "config");
    fs::create_directory(root / "shared");
    fs::permissions(root / "shared", fs::perms::all);
    GiveTo(root / "shared", neighbour);
    fs::create_directory(root / "sticky");
    fs::permissions(root / "sticky", fs::perms::all | fs::perms::sticky_bit);
    SettingsSandbox::WriteFile(root / "victim", "the user's own\n");
    for (const fs::path& mine : {root, root / "config", root / "victim"}) GiveTo(mine, user);
    row.arrange(root, user, neighbour);

    const std::string result = RunAsUser(user, [&] {
      setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
      return Save();
    });
    EXPECT_EQ(result, row.saved ? "saved" : "refused");
    const std::string victim = SettingsSandbox::ReadFile(root / "victim");
    EXPECT_EQ(victim.find("Hide=218") != std::string::npos, row.saved) << victim;
  }
}

}  // namespace
