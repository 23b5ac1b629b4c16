#include <windows.h>

#include <algorithm>
#include <cwctype>

#include "platform/os/file_io.h"
#include "platform/os/file_lock.h"
#include "platform/os/wide_string_win32.h"

namespace {

constexpr int kTemporaryNameTries = 100;
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool WriteAll(HANDLE file, std::string_view text) {
  while (!text.empty()) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(text.size(), 1u << 20));
    if (!WriteFile(file, text.data(), chunk, &written, nullptr) || written == 0) return false;
    text.remove_prefix(written);
  }
  return true;
}

// The name of a temporary file beside the file: the file's name, ".", pid, "-", count, ".tmp".
std::wstring TemporaryName(const std::wstring& target, unsigned count) {
  return target + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(count) + L".tmp";
}

bool IsTemporaryName(std::wstring_view entry, std::wstring_view name) {
  if (entry.size() <= name.size() || _wcsnicmp(entry.data(), name.data(), name.size()) != 0) return false;
  entry.remove_prefix(name.size());
  constexpr std::wstring_view kEnd = L".tmp";
  if (entry.size() < kEnd.size() || _wcsicmp(entry.substr(entry.size() - kEnd.size()).data(), kEnd.data()) != 0 ||
      entry.front() != L'.') {
    return false;
  }
  entry = entry.substr(1, entry.size() - 1 - kEnd.size());
  const size_t dash = entry.find(L'-');
  const auto allDigits = [](std::wstring_view part) {
    return !part.empty() && std::all_of(part.begin(), part.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
  };
  return dash != std::wstring_view::npos && allDigits(entry.substr(0, dash)) && allDigits(entry.substr(dash + 1));
}

// Every writer holds the file's lock while its temporary file exists, so one that is there while this process
// holds the lock belongs to a writer that was killed before its rename. (One still open cannot be deleted.)
void RemoveLeftoverTemporaries(const std::wstring& target) {
  const size_t slash = target.find_last_of(L"\\/");
  const std::wstring directory = slash == std::wstring::npos ? std::wstring() : target.substr(0, slash + 1);
  const std::wstring name = target.substr(slash == std::wstring::npos ? 0 : slash + 1);
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileExW((target + L".*-*.tmp").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                                   nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && IsTemporaryName(found.cFileName, name)) {
      DeleteFileW((directory + found.cFileName).c_str());
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

// A new file beside the target, for writing; a name left by a killed earlier run is passed over.
HANDLE CreateTemporaryBeside(const std::wstring& target, std::wstring& temporaryPath) {
  // With the process id, a name no other save of this process or another has taken.
  static unsigned counter = 0;
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    temporaryPath = TemporaryName(target, ++counter);
    HANDLE file = CreateFileW(temporaryPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

}  // namespace

FileText ReadFileText(const std::string& path) {
  FileText file;
  HANDLE handle = CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    file.state = missing ? FileText::State::kMissing : FileText::State::kUnreadable;
    return file;
  }
  file.state = FileText::State::kUnreadable;
  LARGE_INTEGER size{};
  if (GetFileType(handle) == FILE_TYPE_DISK && GetFileSizeEx(handle, &size) &&
      static_cast<unsigned long long>(size.QuadPart) <= kMaxFileTextBytes) {
    file.text.resize(static_cast<size_t>(size.QuadPart) + 1);
    size_t filled = 0;
    for (;;) {
      if (filled > kMaxFileTextBytes) break;
      if (filled == file.text.size()) file.text.resize(std::min(filled * 2, kMaxFileTextBytes + 1));
      DWORD got = 0;
      const DWORD chunk = static_cast<DWORD>(std::min<size_t>(file.text.size() - filled, 1u << 20));
      if (!ReadFile(handle, file.text.data() + filled, chunk, &got, nullptr)) break;
      if (got == 0) {
        file.state = FileText::State::kRead;
        break;
      }
      filled += got;
    }
    file.text.resize(filled);
  }
  CloseHandle(handle);
  if (file.state != FileText::State::kRead) file.text.clear();
  return file;
}

std::optional<std::string> FinalTarget(std::string path) {
  const std::wstring wide = WideFromUtf8(path);
  // No access asked: this only finds where the links lead. A directory opens only with backup semantics.
  HANDLE handle = CreateFileW(wide.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    // A link whose target is missing is left alone: a save in its place would put a plain file there.
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (missing && (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))) return path;
    return std::nullopt;
  }
  std::wstring final(MAX_PATH, L'\0');
  DWORD length = GetFinalPathNameByHandleW(handle, final.data(), static_cast<DWORD>(final.size()), FILE_NAME_NORMALIZED);
  if (length >= final.size()) {
    final.resize(length);
    length = GetFinalPathNameByHandleW(handle, final.data(), static_cast<DWORD>(final.size()), FILE_NAME_NORMALIZED);
  }
  CloseHandle(handle);
  if (length == 0 || length >= final.size()) return std::nullopt;
  final.resize(length);
  // "\\?\C:\..." names the folder the program was given as "C:\...".
  if (final.starts_with(L"\\\\?\\") && final.size() > 6 && final[5] == L':') final.erase(0, 4);
  return Utf8FromWide(final);
}

std::string_view NewFileLineEnd() { return "\r\n"; }

bool ReplaceFileText(const std::string& path, std::string_view text) {
  // A link stays a link: the file it leads to is the one replaced, in its own folder.
  const std::optional<std::string> finalTarget = FinalTarget(path);
  if (!finalTarget) return false;
  const TFileLock lock(*finalTarget, TFileLock::TMode::Exclusive);
  const std::wstring target = WideFromUtf8(*finalTarget);
  if (lock.Held()) RemoveLeftoverTemporaries(target);
  const DWORD attributes = GetFileAttributesW(target.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists) {
    // A replace would go through a read-only file; the user made it read-only to keep it as it is.
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) return false;
    HANDLE probe = CreateFileW(target.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr);
    if (probe == INVALID_HANDLE_VALUE) return false;
    CloseHandle(probe);
  }
  std::wstring temporaryPath;
  HANDLE file = CreateTemporaryBeside(target, temporaryPath);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool written = WriteAll(file, text) && FlushFileBuffers(file);
  const bool closed = CloseHandle(file);
  // The new file takes the old one's attributes (hidden, archive) along with its name.
  if (written && closed && exists) SetFileAttributesW(temporaryPath.c_str(), attributes);
  if (written && closed &&
      MoveFileExW(temporaryPath.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  DeleteFileW(temporaryPath.c_str());
  return false;
}
