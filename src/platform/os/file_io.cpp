#include "platform/os/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pthread.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <optional>
#include <vector>

#include "platform/os/file_lock.h"

namespace {

constexpr int kMaxLinkHops = 40;
constexpr int kTemporaryNameTries = 100;

// A write past the file-size limit (RLIMIT_FSIZE) fails with EFBIG but also raises SIGXFSZ, whose default ends the
// program before it can report the refused save and remove its temporary file: the signal is held for the write and
// then taken back. The thread's earlier mask is kept, and a signal it held already stays its own.
class TFileSizeSignalHeld {
 public:
  TFileSizeSignalHeld() {
    sigemptyset(&signal_);
    sigaddset(&signal_, SIGXFSZ);
    pthread_sigmask(SIG_BLOCK, &signal_, &previous_);
  }
  ~TFileSizeSignalHeld() {
    if (!sigismember(&previous_, SIGXFSZ)) {
      const timespec now{};
      while (sigtimedwait(&signal_, nullptr, &now) == SIGXFSZ) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  TFileSizeSignalHeld(const TFileSizeSignalHeld&) = delete;
  TFileSizeSignalHeld& operator=(const TFileSizeSignalHeld&) = delete;

 private:
  sigset_t signal_{};
  sigset_t previous_{};
};

bool WriteAll(int fd, std::string_view text) {
  const TFileSizeSignalHeld held;
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    text.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

std::pair<std::string, std::string> SplitPath(const std::string& path) {
  const size_t slash = path.rfind('/');
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// The hidden name of a temporary file beside the file called name: "." name "." pid "-" count.
std::string TemporaryPrefix(const std::string& name) { return "." + name + "."; }

bool IsTemporaryName(std::string_view entry, const std::string& prefix) {
  if (!entry.starts_with(prefix)) return false;
  entry.remove_prefix(prefix.size());
  const size_t dash = entry.find('-');
  const auto allDigits = [](std::string_view part) {
    return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
  };
  return dash != std::string_view::npos && allDigits(entry.substr(0, dash)) && allDigits(entry.substr(dash + 1));
}

// Every writer holds the file's lock while its temporary file exists, so one that is there while this process
// holds the lock belongs to a writer that was killed before its rename.
void RemoveLeftoverTemporaries(const std::string& target) {
  const auto [directory, name] = SplitPath(target);
  DIR* entries = opendir(directory.empty() ? "." : directory.c_str());
  if (!entries) return;
  const std::string prefix = TemporaryPrefix(name);
  while (const dirent* entry = readdir(entries)) {
    if (IsTemporaryName(entry->d_name, prefix)) unlinkat(dirfd(entries), entry->d_name, 0);
  }
  closedir(entries);
}

// The parts of a path between its slashes, the last first; "." and empty parts left out.
std::vector<std::string> PartsLastFirst(std::string_view path) {
  std::vector<std::string> parts;
  while (!path.empty()) {
    const size_t slash = path.rfind('/');
    const std::string_view part = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (!part.empty() && part != ".") parts.emplace_back(part);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
  }
  return parts;
}

// The user's private group: several users' accounts often share none, and a 0775 folder of such a user is closed.
bool IsUsersPrivateGroup(gid_t group) {
  const passwd* user = getpwuid(getuid());
  const struct group* entry = getgrgid(group);
  if (!user || !entry || user->pw_gid != group) return false;
  for (char** member = entry->gr_mem; *member; ++member) {
    if (std::strcmp(*member, user->pw_name) != 0) return false;
  }
  return true;
}

bool IsUserOrRoot(uid_t owner) { return owner == getuid() || owner == 0; }

// A link that only the user or root can have made or changed: theirs, in a directory of theirs that nobody else may
// write in (or that is sticky, where nobody else may replace their link). Another user's link could send a save, or
// root's, onto any file the link's owner chooses.
bool IsTrustedLink(const std::string& directory, const struct stat& link) {
  struct stat holder {};
  if (!IsUserOrRoot(link.st_uid) || stat(directory.c_str(), &holder) != 0 || !IsUserOrRoot(holder.st_uid)) {
    return false;
  }
  const bool groupMayWrite = (holder.st_mode & S_IWGRP) != 0 && !IsUsersPrivateGroup(holder.st_gid);
  return (holder.st_mode & S_ISVTX) != 0 || ((holder.st_mode & S_IWOTH) == 0 && !groupMayWrite);
}

enum class TTarget { kMissing, kExisting, kRefused };

TTarget Examine(const std::string& target, struct stat& existing) {
  if (lstat(target.c_str(), &existing) != 0) return errno == ENOENT ? TTarget::kMissing : TTarget::kRefused;
  // A rename would replace even a read-only file; the user made it read-only to keep it as it is, also from root,
  // whom no permission bit stops.
  if (!S_ISREG(existing.st_mode) || (existing.st_mode & S_IWUSR) == 0) return TTarget::kRefused;
  const int probe = open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (probe < 0) return TTarget::kRefused;
  close(probe);
  return TTarget::kExisting;
}

// Root saving a user's file must leave it the user's, or the user's own next save is refused.
bool KeepOwner(int fd, const struct stat& existing) {
  struct stat created {};
  if (fstat(fd, &created) != 0) return false;
  if (created.st_uid == existing.st_uid && created.st_gid == existing.st_gid) return true;
  if (fchown(fd, existing.st_uid, existing.st_gid) == 0) return true;
  // A group the user may not give is no reason to refuse the save; an owner is.
  return created.st_uid == existing.st_uid;
}

// Creates a new file next to target, open for writing, with 0666 less the umask like any new file of the user's.
// A name left by a killed earlier run is passed over.
int CreateTemporaryBeside(const std::string& target, std::string& temporaryPath) {
  const auto [directory, name] = SplitPath(target);
  const std::string prefix = directory + TemporaryPrefix(name);
  // With the process id, a name no other save of this process or another has taken.
  static unsigned counter = 0;
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    temporaryPath = prefix + std::to_string(getpid()) + "-" + std::to_string(++counter);
    const int fd = open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

std::string_view NewFileLineEnd() { return "\n"; }

std::optional<std::string> FinalTarget(std::string path) {
  if (!path.starts_with('/')) {
    std::string current(PATH_MAX, '\0');
    if (!getcwd(current.data(), current.size())) return std::nullopt;
    path = std::string(current.c_str()) + "/" + path;
  }
  // The parts still to walk, the next one last; the walked path holds no link.
  std::vector<std::string> parts = PartsLastFirst(path);
  std::string walked;
  for (int hops = 0; !parts.empty();) {
    const std::string part = std::move(parts.back());
    parts.pop_back();
    if (part == "..") {
      walked.resize(walked.empty() ? 0 : walked.rfind('/'));
      continue;
    }
    const std::string next = walked + "/" + part;
    struct stat info {};
    if (lstat(next.c_str(), &info) != 0) {
      if (errno != ENOENT) return std::nullopt;
      // What does not exist yet is taken as written.
      walked = next;
      while (!parts.empty()) {
        walked += "/" + parts.back();
        parts.pop_back();
      }
      break;
    }
    if (!S_ISLNK(info.st_mode)) {
      walked = next;
      continue;
    }
    if (++hops > kMaxLinkHops || !IsTrustedLink(walked.empty() ? "/" : walked, info)) return std::nullopt;
    std::string target(PATH_MAX, '\0');
    const ssize_t length = readlink(next.c_str(), target.data(), target.size());
    if (length <= 0 || static_cast<size_t>(length) >= target.size()) return std::nullopt;
    target.resize(static_cast<size_t>(length));
    if (target.starts_with('/')) walked.clear();
    const std::vector<std::string> linked = PartsLastFirst(target);
    parts.insert(parts.end(), linked.begin(), linked.end());
  }
  return walked.empty() ? "/" : walked;
}

FileText ReadFileText(const std::string& path) {
  FileText file;
  // Non-blocking, so that a pipe of that name cannot hold the start-up.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    file.state = errno == ENOENT ? FileText::State::kMissing : FileText::State::kUnreadable;
    return file;
  }
  struct stat info {};
  file.state = FileText::State::kUnreadable;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<size_t>(info.st_size) <= kMaxFileTextBytes) {
    // One byte more than the size, so that the read that meets the end needs no larger buffer.
    file.text.resize(static_cast<size_t>(info.st_size) + 1);
    size_t filled = 0;
    for (;;) {
      if (filled == file.text.size()) {
        // The file grew while it was read.
        if (filled > kMaxFileTextBytes) break;
        file.text.resize(std::min(filled * 2, kMaxFileTextBytes + 1));
      }
      const ssize_t got = read(fd, file.text.data() + filled, file.text.size() - filled);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        if (got == 0) file.state = FileText::State::kRead;
        break;
      }
      filled += static_cast<size_t>(got);
    }
    file.text.resize(filled);
  }
  close(fd);
  if (file.state != FileText::State::kRead) file.text.clear();
  return file;
}

bool ReplaceFileText(const std::string& path, std::string_view text) {
  const std::optional<std::string> target = FinalTarget(path);
  if (!target) return false;
  struct stat existing {};
  // Asked before the lock is taken too, so that a write refused at once leaves nothing behind.
  if (Examine(*target, existing) == TTarget::kRefused) return false;
  const TFileLock lock(*target, TFileLock::TMode::Exclusive);
  if (lock.Held()) RemoveLeftoverTemporaries(*target);
  const TTarget state = Examine(*target, existing);
  if (state == TTarget::kRefused) return false;
  const bool exists = state == TTarget::kExisting;
  std::string temporaryPath;
  const int fd = CreateTemporaryBeside(*target, temporaryPath);
  if (fd < 0) return false;
  // The owner goes first: a change of owner clears the set-user-ID and set-group-ID bits.
  const bool written = (!exists || (KeepOwner(fd, existing) && fchmod(fd, existing.st_mode & 07777) == 0)) &&
                       WriteAll(fd, text) && fsync(fd) == 0;
  // The directory is not flushed: after a power loss the old file or the new one is there, either is whole.
  const bool closed = close(fd) == 0;
  if (written && closed && rename(temporaryPath.c_str(), target->c_str()) == 0) return true;
  unlink(temporaryPath.c_str());
  return false;
}
