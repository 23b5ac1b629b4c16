#pragma once

#include <string>
#include <string_view>

// Reading and replacing a whole small text file, following symbolic links.
struct FileText {
  enum class State { kRead, kMissing, kUnreadable };
  State state = State::kMissing;
  std::string text;
};

// The file's bytes. Anything but a regular file (a directory, a pipe, a device) counts as unreadable.
FileText ReadFileText(const std::string& path);

// Puts text in the file's place in one step: a temporary file in the same directory is written, flushed to the disk and
// renamed over the file, so a crash or a full disk leaves the old file or the new one, never a mix. A symbolic link is
// followed and stays a link; the file keeps its permission bits, and a new one gets 0666 less the umask. False, and
// the file untouched, when the system refuses, also when the file itself may not be written.
bool ReplaceFileText(const std::string& path, std::string_view text);
