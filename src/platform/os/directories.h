#pragma once

#include <optional>
#include <string>

// Creates the directory and any missing parent, each private to the user (0700 on POSIX); a directory that stands
// already is left as it is. True when it stands afterwards.
bool MakeDirectories(const std::string& path);

#ifndef _WIN32
// An absolute path: what an environment variable must hold to name a directory.
bool IsAbsolute(const char* path);

// Whether a folder that the environment names is the user's own to keep files in: an absolute path to a directory
// the user owns, or to one still to be made below the nearest such directory. As root after su or sudo the
// environment may still name the user's folders; what root made there would be root's, in the user's way.
bool IsUsersFolder(const char* path);

// The user's home, for the lock and the settings file alike: $HOME when it is an absolute path to a directory the user
// owns, else the home of the user's account when the user owns that. After su or sudo $HOME may be another user's,
// and what the program made there would be theirs to trouble with. None when neither will do.
std::optional<std::string> HomeDirectory();
#endif
