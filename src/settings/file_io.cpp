#include "settings/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <optional>

namespace {

constexpr int kMaxLinkHops = 40;
constexpr int kTemporaryNameTries = 100;

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The path that a chain of links ends at; it need not exist yet. Nothing when the chain cannot be followed.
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

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    text.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Creates a new file next to target, open for writing, with 0666 less the umask like any new file of the user's.
// A name left by a killed earlier run is passed over.
int CreateTemporaryBeside(const std::string& target, std::string& temporaryPath) {
  const size_t slash = target.rfind('/');
  const std::string prefix = target.substr(0, slash + 1) + "." + target.substr(slash + 1) + ".";
  static unsigned counter = 0;
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    temporaryPath = prefix + std::to_string(getpid()) + "-" + std::to_string(++counter);
    const int fd = open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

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
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    // One byte more than the size, so that the read that meets the end needs no larger buffer.
    file.text.resize(static_cast<size_t>(info.st_size) + 1);
    size_t filled = 0;
    for (;;) {
      if (filled == file.text.size()) file.text.resize(filled * 2);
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
  const bool exists = stat(target->c_str(), &existing) == 0;
  if (exists) {
    if (!S_ISREG(existing.st_mode)) return false;
    // A rename would replace even a read-only file; the user made it read-only to keep it as it is.
    const int probe = open(target->c_str(), O_WRONLY | O_CLOEXEC);
    if (probe < 0) return false;
    close(probe);
  }
  std::string temporaryPath;
  const int fd = CreateTemporaryBeside(*target, temporaryPath);
  if (fd < 0) return false;
  const bool written = (!exists || fchmod(fd, existing.st_mode & 07777) == 0) && WriteAll(fd, text) && fsync(fd) == 0;
  // The directory is not flushed: after a power loss the old file or the new one is there, either is whole.
  const bool closed = close(fd) == 0;
  if (written && closed && rename(temporaryPath.c_str(), target->c_str()) == 0) return true;
  unlink(temporaryPath.c_str());
  return false;
}
