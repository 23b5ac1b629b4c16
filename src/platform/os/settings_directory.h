#pragma once

#include <string>

// Where the settings file lives: $XDG_CONFIG_HOME when it is the user's own folder (IsUsersFolder), else .config in
// the user's home (the lock's rule: platform/os/directories.h); on Windows %APPDATA%. Empty when there is none.
std::string SettingsDirectory();

// Where earlier versions kept the file: the Windows directory; empty where there was none. A file there is read while
// the settings directory has none, and the first write carries it over.
std::string EarlierSettingsDirectory();
