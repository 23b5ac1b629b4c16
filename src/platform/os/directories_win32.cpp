#include <windows.h>

#include "platform/os/directories.h"
#include "platform/os/wide_string_win32.h"

namespace {

bool IsDirectory(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// The part of a path that names a drive or a share, which is never created: "C:\" or "\\server\share\".
size_t RootLength(const std::wstring& path) {
  if (path.size() >= 2 && path[1] == L':') return path.size() > 2 && IsSeparator(path[2]) ? 3 : 2;
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
    size_t at = path.find_first_of(L"\\/", 2);
    if (at != std::wstring::npos) at = path.find_first_of(L"\\/", at + 1);
    return at == std::wstring::npos ? path.size() : at + 1;
  }
  return 0;
}

}  // namespace

bool MakeDirectories(const std::string& path) {
  const std::wstring wide = WideFromUtf8(path);
  for (size_t end = RootLength(wide); end <= wide.size(); ++end) {
    if (end != wide.size() && !IsSeparator(wide[end])) continue;
    const std::wstring prefix = wide.substr(0, end);
    if (prefix.empty() || IsDirectory(prefix)) continue;
    if (!CreateDirectoryW(prefix.c_str(), nullptr) && !IsDirectory(prefix)) return false;
  }
  return IsDirectory(wide);
}
