#include <shlobj.h>
#include <windows.h>

#include "platform/os/wide_string.h"
#include "settings/settings_directory.h"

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

std::string SettingsDirectory() {
  wchar_t value[MAX_PATH];
  const DWORD length = GetEnvironmentVariableW(L"APPDATA", value, MAX_PATH);
  if (length > 0 && length < MAX_PATH) return Utf8FromWide(std::wstring_view(value, length));
  PWSTR known = nullptr;
  std::string directory;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &known))) directory = Utf8FromWide(known);
  CoTaskMemFree(known);
  return directory;
}

std::string EarlierSettingsDirectory() {
  wchar_t windows[MAX_PATH];
  const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
  return length > 0 && length < MAX_PATH ? Utf8FromWide(std::wstring_view(windows, length)) : std::string();
}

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
