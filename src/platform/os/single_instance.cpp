#include "platform/os/single_instance.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>

namespace {

bool IsAbsolute(const char* path) { return path && path[0] == '/'; }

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

// $HOME may be another user's after su or sudo, and a lock made there would be the other user's trouble.
std::optional<std::string> HomeDirectory() {
  if (const char* home = std::getenv("HOME"); IsAbsolute(home) && IsOwnedByUser(home)) return home;
  const passwd* account = getpwuid(getuid());
  if (account && IsAbsolute(account->pw_dir) && IsOwnedByUser(account->pw_dir)) return account->pw_dir;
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

// Creates what is missing of the path, each directory 0700; one that stands already is left as it is.
void MakeDirectories(const std::string& path) {
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    mkdir(path.substr(0, slash).c_str(), 0700);
    if (slash == std::string::npos) return;
  }
}

std::optional<std::string> PrivateStateDirectory() {
  const std::optional<std::string> state = StateDirectory();
  if (!state) return std::nullopt;
  const std::string path = *state + "/runetab/" + HostName();
  MakeDirectories(path);
  if (!IsOwnDirectory(path)) return std::nullopt;
  return path;
}

}  // namespace

TSingleInstance::TSingleInstance(const std::string& name) {
  if (const std::optional<std::string> runtime = RuntimeDirectory()) {
    if (TryLock(*runtime, name) != TAttempt::kNoRoom) return;
  }
  if (const std::optional<std::string> state = PrivateStateDirectory()) TryLock(*state, name);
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
    return TAttempt::kKeptOut;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    keptOut_ = true;
    return TAttempt::kKeptOut;
  }
  fd_ = fd;
  directory_ = directory;
  return TAttempt::kLocked;
}
