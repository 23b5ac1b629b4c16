#include "platform/os/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/os/directories.h"

namespace {

bool IsOwnedByUser(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid();
}

// The user's and nobody else's to write in, and the user's to write in: a directory of another user's, a shared
// one like /tmp, or one the user made read-only, is none.
bool IsOwnDirectory(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid() &&
         (info.st_mode & (S_IWGRP | S_IWOTH)) == 0 && access(path.c_str(), W_OK | X_OK) == 0;
}

std::optional<std::string> RuntimeDirectory() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (IsAbsolute(runtime) && IsOwnDirectory(runtime)) return runtime;
  return std::nullopt;
}

std::optional<std::string> StateDirectory() {
  if (const char* state = std::getenv("XDG_STATE_HOME"); IsAbsolute(state) && IsOwnedByUser(state)) return state;
  const std::optional<std::string> home = HomeDirectory();
  if (!home) return std::nullopt;
  return *home + "/.local/state";
}

// A home shared by several machines keeps one lock per machine, as a runtime directory does.
std::string HostName() {
  char name[HOST_NAME_MAX + 1] = {};
  if (gethostname(name, sizeof name - 1) != 0) return "localhost";
  const std::string host = name;
  if (host.empty() || host == "." || host == ".." || host.find('/') != std::string::npos) return "localhost";
  return host;
}

// With no home and no runtime directory the user's copies still meet, in one folder per user under /tmp that another
// user could have made first: it is used only when it is the user's own directory, not a link, closed to others.
std::optional<std::string> SharedTemporaryDirectory() {
  const std::string path = "/tmp/runetab-" + std::to_string(getuid());
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid() ||
      (info.st_mode & 077) != 0) {
    return std::nullopt;
  }
  return path;
}

std::optional<std::string> PrivateStateDirectory() {
  const std::optional<std::string> state = StateDirectory();
  if (!state) return std::nullopt;
  const std::string path = *state + "/runetab/" + HostName();
  // What could not be made, or stood there already, is judged by the check that follows.
  MakeDirectories(path);
  if (!IsOwnDirectory(path)) return std::nullopt;
  return path;
}

}  // namespace

TSingleInstance::TSingleInstance(const std::string& name) {
  if (const std::optional<std::string> runtime = RuntimeDirectory()) {
    if (TryLock(*runtime, name) != TAttempt::kNoRoom) return;
  }
  if (const std::optional<std::string> state = PrivateStateDirectory()) {
    if (TryLock(*state, name) != TAttempt::kNoRoom) return;
  }
  if (const std::optional<std::string> shared = SharedTemporaryDirectory()) {
    if (TryLock(*shared, name) != TAttempt::kNoRoom) return;
  }
  keptOut_ = true;
  noRoom_ = true;
}

TSingleInstance::~TSingleInstance() {
  if (fd_ >= 0) close(fd_);
}

TSingleInstance::TAttempt TSingleInstance::TryLock(const std::string& directory, const std::string& name) {
  const std::string path = directory + "/" + name;
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
  if (fd < 0) {
    // What stands there unopened keeps the program out when it is the user's; another user's thing is no copy of ours.
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || info.st_uid != getuid()) return TAttempt::kNoRoom;
    keptOut_ = true;
    directory_ = directory;
    return TAttempt::kKeptOut;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    keptOut_ = true;
    directory_ = directory;
    return TAttempt::kKeptOut;
  }
  fd_ = fd;
  directory_ = directory;
  return TAttempt::kLocked;
}
