#include "platform/os/directories.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsUsersDirectory(const char* path) {
  struct stat info {};
  return IsAbsolute(path) && stat(path, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid();
}

}  // namespace

bool MakeDirectories(const std::string& path) {
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string prefix = path.substr(0, slash);
    if (!IsDirectory(prefix) && mkdir(prefix.c_str(), 0700) != 0 && !(errno == EEXIST && IsDirectory(prefix))) {
      return false;
    }
    if (slash == std::string::npos) return true;
  }
}

bool IsAbsolute(const char* path) { return path && path[0] == '/'; }

bool IsUsersFolder(const char* path) {
  if (!IsAbsolute(path)) return false;
  std::string existing = path;
  struct stat info {};
  while (stat(existing.c_str(), &info) != 0) {
    const size_t slash = existing.find_last_of('/');
    if (errno != ENOENT || slash == std::string::npos) return false;
    existing.resize(slash == 0 ? 1 : slash);
  }
  return S_ISDIR(info.st_mode) && info.st_uid == getuid();
}

std::optional<std::string> HomeDirectory() {
  if (const char* home = std::getenv("HOME"); IsUsersDirectory(home)) return home;
  const passwd* account = getpwuid(getuid());
  if (account && IsUsersDirectory(account->pw_dir)) return account->pw_dir;
  return std::nullopt;
}
