#include "refused_file_access.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdarg>
#include <filesystem>
#include <optional>

namespace {

struct TRefusal {
  std::filesystem::path path;
  TRefusedFileAccess::TWhat what;
};

std::optional<TRefusal>& Refusal() {
  static std::optional<TRefusal> refusal;
  return refusal;
}

std::filesystem::path Normal(const char* path) { return std::filesystem::absolute(path).lexically_normal(); }

bool InRefusedDirectory(const char* path) {
  const std::optional<TRefusal>& refusal = Refusal();
  return refusal && refusal->what == TRefusedFileAccess::TWhat::kNewNames && Normal(path).parent_path() == refusal->path;
}

bool OpenRefused(const char* path, int flags) {
  const std::optional<TRefusal>& refusal = Refusal();
  if (!refusal) return false;
  const bool writes = (flags & O_ACCMODE) != O_RDONLY || (flags & O_TRUNC) != 0;
  struct stat existing {};
  switch (refusal->what) {
    case TRefusedFileAccess::TWhat::kReading:
      return (flags & O_ACCMODE) != O_WRONLY && Normal(path) == refusal->path;
    case TRefusedFileAccess::TWhat::kWriting:
      return writes && Normal(path) == refusal->path;
    case TRefusedFileAccess::TWhat::kNewNames:
      return (flags & O_CREAT) != 0 && stat(path, &existing) != 0 && InRefusedDirectory(path);
  }
  return false;
}

int Refuse() {
  errno = EACCES;
  return -1;
}

int ModeOf(int flags, va_list arguments) { return (flags & (O_CREAT | O_TMPFILE)) != 0 ? va_arg(arguments, int) : 0; }

}  // namespace

TRefusedFileAccess::TRefusedFileAccess(const std::string& path, TWhat what) {
  Refusal() = TRefusal{Normal(path.c_str()), what};
}

TRefusedFileAccess::~TRefusedFileAccess() { Refusal().reset(); }

// The wrapped calls: fortified builds call __open_2 for an open whose flags are not known when it is compiled, and
// builds with large-file names call the 64 forms.
extern "C" {
int __real_open(const char* path, int flags, ...);
int __real_open64(const char* path, int flags, ...);
int __real___open_2(const char* path, int flags);
int __real___open64_2(const char* path, int flags);
int __real_rename(const char* from, const char* to);

int __wrap_open(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const int mode = ModeOf(flags, arguments);
  va_end(arguments);
  if (OpenRefused(path, flags)) return Refuse();
  return __real_open(path, flags, mode);
}

int __wrap_open64(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const int mode = ModeOf(flags, arguments);
  va_end(arguments);
  if (OpenRefused(path, flags)) return Refuse();
  return __real_open64(path, flags, mode);
}

int __wrap___open_2(const char* path, int flags) {
  if (OpenRefused(path, flags)) return Refuse();
  return __real___open_2(path, flags);
}

int __wrap___open64_2(const char* path, int flags) {
  if (OpenRefused(path, flags)) return Refuse();
  return __real___open64_2(path, flags);
}

int __wrap_rename(const char* from, const char* to) {
  if (InRefusedDirectory(from) || InRefusedDirectory(to)) return Refuse();
  return __real_rename(from, to);
}
}
