#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "other_user.h"
#include "platform/os/front_calls.h"
#include "platform/os/single_instance.h"
#include "settings_sandbox.h"

namespace {

// A second process that holds the guard until it is killed.
pid_t StartHolder() {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(ready[0]);
    const TSingleInstance guard("MyAppName");
    const char state = guard.Acquired() ? 'y' : 'n';
    if (write(ready[1], &state, 1) != 1) _exit(2);
    pause();
    _exit(0);
  }
  close(ready[1]);
  char state = 0;
  const bool told = read(ready[0], &state, 1) == 1;
  close(ready[0]);
  return told && state == 'y' ? child : -1;
}

void Kill(pid_t child) {
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
}

TEST(SingleInstance, SecondProcessIsKeptOutUntilTheFirstDiesEvenByKill9) {
  const SettingsSandbox dirs;
  const pid_t holder = StartHolder();
  ASSERT_GT(holder, 0);
  EXPECT_FALSE(TSingleInstance("MyAppName").Acquired());
  Kill(holder);
  EXPECT_TRUE(TSingleInstance("MyAppName").Acquired());
}

TEST(SingleInstance, AnythingOfThatNameThatCannotBeLockedKeepsTheProgramOut) {
  const SettingsSandbox dirs;
  const std::filesystem::path name = dirs.RuntimeDirectory() / "MyAppName";
  const std::filesystem::path target = dirs.Root() / "elsewhere";
  std::ofstream(target) << "x";

  std::filesystem::create_directory(name);
  EXPECT_FALSE(TSingleInstance("MyAppName").Acquired()) << "a directory";
  std::filesystem::remove(name);

  std::filesystem::create_symlink(target, name);
  EXPECT_FALSE(TSingleInstance("MyAppName").Acquired()) << "a symbolic link";
  std::filesystem::remove(name);

  EXPECT_TRUE(TSingleInstance("MyAppName").Acquired()) << "nothing in the way";
}

namespace fs = std::filesystem;

// The directories one user's copies of the program work with: a home, a runtime directory and a shared temporary
// directory like /tmp, all in one temporary directory that others may enter.
struct TUserDirs {
  explicit TUserDirs(const fs::path& root) : home(root / "home"), runtime(root / "runtime"), tmp(root / "tmp") {
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::create_directory(home);
    fs::create_directory(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    fs::create_directory(tmp);
    fs::permissions(tmp, fs::perms::all | fs::perms::sticky_bit);
  }
  // Where the lock goes when the runtime directory will not do.
  fs::path StateLockDirectory() const {
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    return home / ".local/state/runetab" / host;
  }

  fs::path home, runtime, tmp;
};

// A start kept out by first finds it where it waits for calls, beside its lock, and its call gets there.
std::string CheckKeptOutStartCalls(const TSingleInstance& first, const TSingleInstance& second) {
  if (second.Directory() != first.Directory()) return "the start kept out looks in '" + second.Directory() + "'";
  TFrontCalls calls(first.Directory(), "MyAppName");
  if (!CallRunningCopy(second.Directory(), "MyAppName", {"token", 5})) return "the running copy took no call";
  if (calls.Take() != std::vector<TFrontCall>{{"token", 5}}) return "the call did not get there";
  return {};
}

// Starts the guard twice in the environment the row gives: the first gets the lock in the expected place, made
// private to the user, and the second is kept out and calls the first. Empty when all held.
std::string CheckGuard(const TUserDirs& dirs, const char* runtime, const fs::path& expected) {
  setenv("HOME", dirs.home.c_str(), 1);
  unsetenv("XDG_STATE_HOME");
  setenv("TMPDIR", dirs.tmp.c_str(), 1);
  if (runtime) {
    setenv("XDG_RUNTIME_DIR", runtime, 1);
  } else {
    unsetenv("XDG_RUNTIME_DIR");
  }
  const TSingleInstance first("MyAppName");
  if (!first.Acquired()) return "the program was kept out";
  if (first.Directory() != expected.string()) return "the lock is in " + first.Directory();
  struct stat info {};
  if (stat(first.Directory().c_str(), &info) != 0 || info.st_uid != getuid() || (info.st_mode & 077) != 0) {
    return "the lock's directory is not the user's alone";
  }
  const TSingleInstance second("MyAppName");
  if (second.Acquired()) return "a second copy got in";
  return CheckKeptOutStartCalls(first, second);
}

struct TPlacement {
  const char* name;
  // Makes the runtime directory, and what another user left, as the row needs; gives XDG_RUNTIME_DIR.
  std::function<std::string(const TUserDirs&, uid_t user, uid_t neighbour)> arrange;
  bool inRuntimeDirectory;
  // Only permission bits stand in the way, and they do not stop root.
  bool bitsOnly = false;
};

const std::vector<TPlacement>& Placements() {
  static const std::vector<TPlacement> rows{
      {"a private runtime directory",
       [](const TUserDirs& d, uid_t, uid_t) { return d.runtime.string(); },
       true},
      {"no XDG_RUNTIME_DIR",
       [](const TUserDirs&, uid_t, uid_t) { return std::string(); },
       false},
      {"a relative XDG_RUNTIME_DIR",
       [](const TUserDirs&, uid_t, uid_t) { return std::string("runtime"); },
       false},
      {"a runtime directory that does not exist",
       [](const TUserDirs& d, uid_t, uid_t) { return (d.runtime / "missing").string(); },
       false},
      {"a runtime directory others may write in",
       [](const TUserDirs& d, uid_t, uid_t) {
         fs::permissions(d.runtime, fs::perms::all);
         return d.runtime.string();
       },
       false},
      {"a runtime directory its group may write in",
       [](const TUserDirs& d, uid_t, uid_t) {
         fs::permissions(d.runtime, fs::perms::owner_all | fs::perms::group_all);
         return d.runtime.string();
       },
       false},
      {"a read-only runtime directory (0500)",
       [](const TUserDirs& d, uid_t, uid_t) {
         fs::permissions(d.runtime, fs::perms::owner_read | fs::perms::owner_exec);
         return d.runtime.string();
       },
       false,
       true},
  };
  return rows;
}

// What a neighbour, another local user, can leave in the way.
const std::vector<TPlacement>& NeighbourPlacements() {
  static const std::vector<TPlacement> rows{
      {"the old shared fallback taken first as a directory",
       [](const TUserDirs& d, uid_t user, uid_t neighbour) {
         const fs::path taken = d.tmp / ("runetab-" + std::to_string(user));
         fs::create_directory(taken);
         chown(taken.c_str(), neighbour, neighbour);
         return std::string();
       },
       false},
      {"the old shared fallback taken first as a file",
       [](const TUserDirs& d, uid_t user, uid_t neighbour) {
         const fs::path taken = d.tmp / ("runetab-" + std::to_string(user));
         std::ofstream(taken) << "mine";
         chown(taken.c_str(), neighbour, neighbour);
         return std::string();
       },
       false},
      {"a world-writable runtime directory with a lock file planted by the neighbour",
       [](const TUserDirs& d, uid_t, uid_t neighbour) {
         const fs::path shared = d.tmp / "shared-runtime";
         fs::create_directory(shared);
         fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
         std::ofstream(shared / "MyAppName") << "";
         fs::permissions(shared / "MyAppName", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                                    fs::perms::others_read);
         chown((shared / "MyAppName").c_str(), neighbour, neighbour);
         return shared.string();
       },
       false},
      {"the neighbour's own runtime directory, as after su without -",
       [](const TUserDirs& d, uid_t, uid_t neighbour) {
         chown(d.runtime.c_str(), neighbour, neighbour);
         return d.runtime.string();
       },
       false},
      {"the neighbour's file of the lock's name in the user's runtime directory",
       [](const TUserDirs& d, uid_t, uid_t neighbour) {
         std::ofstream(d.runtime / "MyAppName") << "";
         fs::permissions(d.runtime / "MyAppName", fs::perms::owner_read | fs::perms::owner_write);
         chown((d.runtime / "MyAppName").c_str(), neighbour, neighbour);
         return d.runtime.string();
       },
       false},
  };
  return rows;
}

// The rows run as a throwaway user when the test runs as root, whom no permission bits stop, and as the user who
// runs the test otherwise; always in a child process, whose environment goes with it.
std::string RunRow(const TPlacement& row, uid_t user, uid_t neighbour) {
  const SettingsSandbox temporary;
  const TUserDirs dirs(temporary.Root());
  chown(dirs.home.c_str(), user, user);
  chown(dirs.runtime.c_str(), user, user);
  const std::string runtime = row.arrange(dirs, user, neighbour);
  const fs::path expected = row.inRuntimeDirectory ? dirs.runtime : dirs.StateLockDirectory();
  return RunAsUser(user, [&] { return CheckGuard(dirs, runtime.empty() ? nullptr : runtime.c_str(), expected); });
}

TEST(SingleInstance, TheLockLivesWhereOnlyTheUserMayWrite) {
  const uid_t user = CanActAsOtherUsers() ? ThrowawayUser(0) : getuid();
  for (const TPlacement& row : Placements()) {
    SCOPED_TRACE(row.name);
    if (row.bitsOnly && user == 0) {
      std::cout << "passed over, as root cannot act as another user here: " << row.name << "\n";
      continue;
    }
    EXPECT_EQ(RunRow(row, user, user), "");
  }
}

TEST(SingleInstance, ANeighbourCannotKeepTheProgramOut) {
  if (!CanActAsOtherUsers()) GTEST_SKIP() << kNeedsOtherUsers;
  const uid_t user = ThrowawayUser(0);
  const uid_t neighbour = ThrowawayUser(1);
  for (const TPlacement& row : NeighbourPlacements()) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(RunRow(row, user, neighbour), "");
  }
}

// With no home and no runtime directory, the copies of one user meet in /tmp/runetab-<uid>, which another user may
// have made first: then the program says so and stays out rather than run twice.
struct TSharedCase {
  const char* name;
  // Leaves what the row needs at the folder's path, as root.
  std::function<void(const fs::path& folder, const fs::path& scratch, uid_t user, uid_t neighbour)> arrange;
  bool usable;
};

std::string CheckSharedFallback(const fs::path& folder, bool usable) {
  setenv("HOME", "/nonexistent/runetab-home", 1);
  unsetenv("XDG_STATE_HOME");
  unsetenv("XDG_RUNTIME_DIR");
  const TSingleInstance first("MyAppName");
  if (!usable) return first.Acquired() || !first.NoRoom() ? "the program started without a lock" : "";
  if (!first.Acquired() || first.NoRoom()) return "the program was kept out";
  if (first.Directory() != folder.string()) return "the lock is in '" + first.Directory() + "'";
  struct stat info {};
  if (lstat(folder.c_str(), &info) != 0 || info.st_uid != getuid() || (info.st_mode & 0777) != 0700) {
    return "the folder is not the user's alone";
  }
  const TSingleInstance second("MyAppName");
  if (second.Acquired() || second.NoRoom()) return "a second copy was not kept out as one";
  return CheckKeptOutStartCalls(first, second);
}

TEST(SingleInstance, WithNoHomeAndNoRuntimeDirectoryTheCopiesMeetUnderTmp) {
  if (!CanActAsOtherUsers()) GTEST_SKIP() << kNeedsOtherUsers;
  const std::vector<TSharedCase> rows{
      {"nothing there yet", [](const fs::path&, const fs::path&, uid_t, uid_t) {}, true},
      {"the user's own folder from an earlier run",
       [](const fs::path& folder, const fs::path&, uid_t user, uid_t) {
         fs::create_directory(folder);
         fs::permissions(folder, fs::perms::owner_all);
         chown(folder.c_str(), user, user);
       },
       true},
      {"a folder of that name made first by a neighbour",
       [](const fs::path& folder, const fs::path&, uid_t, uid_t neighbour) {
         fs::create_directory(folder);
         fs::permissions(folder, fs::perms::all);
         chown(folder.c_str(), neighbour, neighbour);
       },
       false},
      {"a neighbour's link of that name to a folder of the user's",
       [](const fs::path& folder, const fs::path& scratch, uid_t user, uid_t neighbour) {
         fs::create_directory(scratch / "users");
         fs::permissions(scratch / "users", fs::perms::owner_all);
         chown((scratch / "users").c_str(), user, user);
         fs::create_directory_symlink(scratch / "users", folder);
         lchown(folder.c_str(), neighbour, neighbour);
       },
       false},
      {"the user's folder left open to others",
       [](const fs::path& folder, const fs::path&, uid_t user, uid_t) {
         fs::create_directory(folder);
         fs::permissions(folder, fs::perms::all);
         chown(folder.c_str(), user, user);
       },
       false},
  };
  const uid_t user = ThrowawayUser(0);
  const uid_t neighbour = ThrowawayUser(1);
  const fs::path folder = "/tmp/runetab-" + std::to_string(user);
  for (const TSharedCase& row : rows) {
    SCOPED_TRACE(row.name);
    const SettingsSandbox scratch;
    fs::permissions(scratch.Root(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::remove_all(folder);
    row.arrange(folder, scratch.Root(), user, neighbour);
    EXPECT_EQ(RunAsUser(user, [&] { return CheckSharedFallback(folder, row.usable); }), "");
    fs::remove_all(folder);
  }
}

}  // namespace
