#include "settings/settings_directory.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

bool IsAbsolute(const char* path) { return path && path[0] == '/'; }

std::string HomeDirectory() {
  if (const char* home = std::getenv("HOME"); IsAbsolute(home)) return home;
  const passwd* account = getpwuid(getuid());
  return account && IsAbsolute(account->pw_dir) ? account->pw_dir : std::string();
}

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string SettingsDirectory() {
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); IsAbsolute(config)) return config;
  const std::string home = HomeDirectory();
  return home.empty() ? std::string() : home + "/.config";
}

std::string EarlierSettingsDirectory() { return std::string(); }

bool MakeDirectories(const std::string& path) {
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string prefix = path.substr(0, slash);
    if (!IsDirectory(prefix) && mkdir(prefix.c_str(), 0700) != 0 && !(errno == EEXIST && IsDirectory(prefix))) {
      return false;
    }
    if (slash == std::string::npos) return true;
  }
}
