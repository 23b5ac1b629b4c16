#include "platform/os/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <ctime>
#include <optional>

#include "platform/os/file_lock.h"

namespace {

constexpr int kMaxLinkHops = 40;
constexpr int kTemporaryNameTries = 100;

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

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

enum class TTarget { kMissing, kExisting, kRefused };

TTarget Examine(const std::string& target, struct stat& existing) {
  if (stat(target.c_str(), &existing) != 0) return TTarget::kMissing;
  if (!S_ISREG(existing.st_mode)) return TTarget::kRefused;
  // A rename would replace even a read-only file; the user made it read-only to keep it as it is.
  const int probe = open(target.c_str(), O_WRONLY | O_CLOEXEC);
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
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return errno == ENOENT ? std::optional(path) : std::nullopt;
    if (!S_ISLNK(info.st_mode)) return path;
    std::string target(PATH_MAX, '\0');
    const ssize_t length = readlink(path.c_str(), target.data(), target.size());
    if (length < 0 || static_cast<size_t>(length) >= target.size()) return std::nullopt;
    target.resize(static_cast<size_t>(length));
    path = target.starts_with('/') ? target : DirectoryOf(path) + "/" + target;
  }
  return std::nullopt;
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
