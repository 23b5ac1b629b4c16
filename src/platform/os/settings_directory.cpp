#include "platform/os/settings_directory.h"

#include <cstdlib>
#include <optional>

#include "platform/os/directories.h"

std::string SettingsDirectory() {
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); IsUsersFolder(config)) return config;
  const std::optional<std::string> home = HomeDirectory();
  return home ? *home + "/.config" : std::string();
}

std::string EarlierSettingsDirectory() { return std::string(); }
