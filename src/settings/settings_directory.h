#pragma once

#include <string>

// Where the settings file lives: $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config (the home directory
// of the user's account when $HOME is no absolute path). Empty when there is none.
std::string SettingsDirectory();

// Creates the directory and any missing parent, each private to the user (0700). True when it stands afterwards.
bool MakeDirectories(const std::string& path);
