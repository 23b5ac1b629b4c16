#include <shlobj.h>
#include <windows.h>

#include "platform/os/settings_directory.h"
#include "platform/os/wide_string_win32.h"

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
