#include "platform/os/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <map>
#include <optional>
#include <thread>

#include "platform/os/file_io.h"

namespace {

// A save takes milliseconds; a holder that keeps the lock this long is stuck, and waiting on would hang the program.
constexpr std::chrono::seconds kLongestWait{5};
constexpr std::chrono::milliseconds kRetryPause{2};

struct THold {
  int fd = -1;
  int holders = 0;
};

// A second open of the lock file in this process would wait on the first, so holds of one lock are counted.
std::map<std::string, THold>& Holds() {
  static std::map<std::string, THold> holds;
  return holds;
}

std::string LockPathBeside(const std::string& path) {
  const std::optional<std::string> target = FinalTarget(path);
  if (!target) return {};
  // Beside a device, a pipe or a directory there is no settings file to keep together.
  struct stat info {};
  if (stat(target->c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return {};
  const size_t slash = target->rfind('/');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  return target->substr(0, nameStart) + "." + target->substr(nameStart) + ".lock";
}

// Root writing a user's settings makes the lock file the owner's of the directory, or the user could not lock it.
void GiveToDirectoryOwner(int fd, const struct stat& lock, const std::string& lockPath) {
  struct stat directory {};
  const size_t slash = lockPath.rfind('/');
  const std::string directoryPath = slash == std::string::npos ? "." : lockPath.substr(0, slash + 1);
  if (geteuid() != 0 || stat(directoryPath.c_str(), &directory) != 0 || directory.st_uid == lock.st_uid) return;
  [[maybe_unused]] const int ignored = fchown(fd, directory.st_uid, directory.st_gid);
}

int OpenLockFile(const std::string& lockPath, TFileLock::TMode mode) {
  // Non-blocking, so that a pipe of that name cannot hold the program. A reader makes the file too, or another
  // process's first save would not wait for it.
  const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_CREAT;
  const int fd = open(lockPath.c_str(), (mode == TFileLock::TMode::Shared ? O_RDONLY : O_RDWR) | flags, 0600);
  if (fd < 0) return -1;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return -1;
  }
  GiveToDirectoryOwner(fd, info, lockPath);
  return fd;
}

bool WaitForLock(int fd, TFileLock::TMode mode) {
  const int operation = (mode == TFileLock::TMode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
  const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
  for (;;) {
    if (flock(fd, operation) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kRetryPause);
  }
}

}  // namespace

TFileLock::TFileLock(const std::string& path, TMode mode) {
  if (path.empty()) return;
  std::string lockPath = LockPathBeside(path);
  if (lockPath.empty()) return;
  std::map<std::string, THold>& holds = Holds();
  if (const auto held = holds.find(lockPath); held != holds.end()) {
    ++held->second.holders;
    lockPath_ = std::move(lockPath);
    return;
  }
  const int fd = OpenLockFile(lockPath, mode);
  if (fd < 0) return;
  if (!WaitForLock(fd, mode)) {
    close(fd);
    return;
  }
  holds.emplace(lockPath, THold{fd, 1});
  lockPath_ = std::move(lockPath);
}

TFileLock::~TFileLock() {
  if (lockPath_.empty()) return;
  std::map<std::string, THold>& holds = Holds();
  const auto held = holds.find(lockPath_);
  if (--held->second.holders > 0) return;
  close(held->second.fd);
  holds.erase(held);
}
