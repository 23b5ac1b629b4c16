#include "failing_disk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <set>

extern "C" {
int __real_open(const char* path, int flags, ...);
ssize_t __real_write(int fd, const void* data, size_t size);
int __real_fchown(int fd, uid_t owner, gid_t group);
int __real_fchmod(int fd, mode_t mode);
int __real_fsync(int fd);
int __real_close(int fd);
int __real_rename(const char* from, const char* to);
}

namespace {

bool active = false;
int failAt = 0;
int steps = 0;
bool failed = false;
// The files created while active: only their closing is a step.
std::set<int>& Created() {
  static std::set<int> created;
  return created;
}

// Counts a step; true when it is the one to fail.
bool FailsNow() {
  if (!active) return false;
  ++steps;
  if (steps != failAt) return false;
  failed = true;
  return true;
}

}  // namespace

TFailingDisk::TFailingDisk(int step) {
  failAt = step;
  steps = 0;
  failed = false;
  Created().clear();
  active = true;
}

TFailingDisk::~TFailingDisk() { active = false; }

int TFailingDisk::Steps() const { return steps; }

bool TFailingDisk::Failed() const { return failed; }

extern "C" {

int __wrap_open(const char* path, int flags, ...) {
  mode_t mode = 0;
  if (flags & O_CREAT) {
    va_list arguments;
    va_start(arguments, flags);
    mode = static_cast<mode_t>(va_arg(arguments, int));
    va_end(arguments);
  }
  if ((flags & O_CREAT) && FailsNow()) {
    errno = EDQUOT;
    return -1;
  }
  const int fd = __real_open(path, flags, mode);
  if (active && (flags & O_CREAT) && fd >= 0) Created().insert(fd);
  return fd;
}

ssize_t __wrap_write(int fd, const void* data, size_t size) {
  if (FailsNow()) {
    errno = EDQUOT;
    return -1;
  }
  return __real_write(fd, data, size);
}

int __wrap_fchown(int fd, uid_t owner, gid_t group) {
  if (FailsNow()) {
    errno = EDQUOT;
    return -1;
  }
  return __real_fchown(fd, owner, group);
}

int __wrap_fchmod(int fd, mode_t mode) {
  if (FailsNow()) {
    errno = EDQUOT;
    return -1;
  }
  return __real_fchmod(fd, mode);
}

int __wrap_fsync(int fd) {
  if (FailsNow()) {
    errno = EDQUOT;
    return -1;
  }
  return __real_fsync(fd);
}

int __wrap_close(int fd) {
  const bool created = active && Created().erase(fd) > 0;
  const int result = __real_close(fd);
  if (created && FailsNow()) {
    errno = EIO;
    return -1;
  }
  return result;
}

int __wrap_rename(const char* from, const char* to) {
  if (FailsNow()) {
    errno = EDQUOT;
    return -1;
  }
  return __real_rename(from, to);
}

}  // extern "C"
