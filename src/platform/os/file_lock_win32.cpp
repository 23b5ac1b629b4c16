#include <windows.h>

#include <map>
#include <optional>

#include "platform/os/file_io.h"
#include "platform/os/file_lock.h"
#include "platform/os/wide_string_win32.h"

namespace {

// A save takes milliseconds; a holder that keeps the lock this long is stuck, and waiting on would hang the program.
constexpr DWORD kLongestWaitMs = 5000;
constexpr DWORD kRetryPauseMs = 2;

struct THold {
  HANDLE file = INVALID_HANDLE_VALUE;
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
  const size_t slash = target->find_last_of("/\\");
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  return target->substr(0, nameStart) + "." + target->substr(nameStart) + ".lock";
}

bool WaitForLock(HANDLE file, TFileLock::TMode mode) {
  const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (mode == TFileLock::TMode::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
  const ULONGLONG deadline = GetTickCount64() + kLongestWaitMs;
  for (;;) {
    OVERLAPPED whole{};
    if (LockFileEx(file, flags, 0, MAXDWORD, MAXDWORD, &whole)) return true;
    if (GetLastError() != ERROR_LOCK_VIOLATION || GetTickCount64() >= deadline) return false;
    Sleep(kRetryPauseMs);
  }
}

}  // namespace

TFileLock::TFileLock(const std::string& path, TMode mode) {
  if (path.empty()) return;
  std::string lockPath = LockPathBeside(path);
  if (lockPath.empty()) return;
  THold& hold = Holds()[lockPath];
  if (hold.holders > 0) {
    ++hold.holders;
    lockPath_ = lockPath;
    return;
  }
  // A shared hold creates nothing.
  const DWORD disposition = mode == TMode::Shared ? OPEN_EXISTING : OPEN_ALWAYS;
  HANDLE file = CreateFileW(WideFromUtf8(lockPath).c_str(), GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, disposition,
                            FILE_ATTRIBUTE_HIDDEN, nullptr);
  if (file == INVALID_HANDLE_VALUE || !WaitForLock(file, mode)) {
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    Holds().erase(lockPath);
    return;
  }
  hold.file = file;
  hold.holders = 1;
  lockPath_ = lockPath;
}

TFileLock::~TFileLock() {
  if (lockPath_.empty()) return;
  const auto found = Holds().find(lockPath_);
  if (found == Holds().end() || --found->second.holders > 0) return;
  CloseHandle(found->second.file);
  Holds().erase(found);
}
