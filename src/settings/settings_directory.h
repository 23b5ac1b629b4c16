#pragma once

#include <string>

// Where the settings file lives: $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config (the home directory
// of the user's account when $HOME is no absolute path); on Windows %APPDATA%. Empty when there is none.
std::string SettingsDirectory();

// Where earlier versions kept the file: the Windows directory; empty where there was none. A file there is read while
// the settings directory has none, and the first write carries it over.
std::string EarlierSettingsDirectory();

// Creates the directory and any missing parent, each private to the user (0700 on POSIX). True when it stands afterwards.
bool MakeDirectories(const std::string& path);
