#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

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

TEST(SingleInstance, WithoutAUsableRuntimeDirectoryAPrivateOneIsUsed) {
  const SettingsSandbox dirs;
  const std::string missing = (dirs.Root() / "missing").string();
  for (const char* runtime : {static_cast<const char*>(nullptr), "relative", missing.c_str()}) {
    SCOPED_TRACE(runtime ? runtime : "unset");
    if (runtime) {
      setenv("XDG_RUNTIME_DIR", runtime, 1);
    } else {
      unsetenv("XDG_RUNTIME_DIR");
    }
    setenv("TMPDIR", dirs.Root().c_str(), 1);
    const std::string directory = RuntimeDirectory();
    unsetenv("TMPDIR");
    ASSERT_FALSE(directory.empty());
    EXPECT_EQ(std::filesystem::path(directory).parent_path(), dirs.Root());
    EXPECT_EQ(std::filesystem::status(directory).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_TRUE(TSingleInstance("MyAppName").Acquired());
  }
}

}  // namespace
