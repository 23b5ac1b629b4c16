#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Reading and replacing a whole small text file, following symbolic links.
struct FileText {
  enum class State { kRead, kMissing, kUnreadable };
  State state = State::kMissing;
  std::string text;
};

// A settings file is a few hundred bytes; anything larger than this is no settings file and is not loaded.
inline constexpr std::size_t kMaxFileTextBytes = 4 * 1024 * 1024;

// The file's bytes. Anything but a regular file (a directory, a pipe, a device), and a file larger than
// kMaxFileTextBytes, counts as unreadable.
FileText ReadFileText(const std::string& path);

// Puts text in the file's place in one step: a temporary file in the same directory is written, flushed to the disk and
// renamed over the file, so a crash or a full disk leaves the old file or the new one, never a mix. A symbolic link is
// followed and stays a link (FinalTarget); the file keeps its owner, group and permission bits, and a new one gets
// 0666 less the umask. False, and the file untouched, when the system refuses, also when the file itself may not be
// written, lacks its owner's write bit (for root too) or its owner could not be kept, and when a link on the way is
// another user's to change. Holds the file's lock (file_lock.h) meanwhile, and removes the temporary files that writers
// killed before their rename left beside the file. On Windows the rename is MoveFileExW with replace and write-through,
// and the file keeps its attributes; a link whose target is missing is refused there, as the system cannot say where
// it leads.
bool ReplaceFileText(const std::string& path, std::string_view text);

// The line end of a text file the program starts: LF, and CR LF on Windows, as the system's own editors and profile
// functions write.
std::string_view NewFileLineEnd();

// The path, absolute and free of links, that the symbolic links on the way lead to; what does not exist yet is taken
// as written. Nothing when a link cannot be followed, or when it is another user's to change: not the user's or
// root's, or in a directory that another may write in (a sticky one aside). On Windows the system's final
// path of the file, and the path itself when nothing is there.
std::optional<std::string> FinalTarget(std::string path);
