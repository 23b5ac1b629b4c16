#include <windows.h>

#include <algorithm>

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

// A new file beside the target, for writing; a name left by a killed earlier run is passed over.
HANDLE CreateTemporaryBeside(const std::wstring& target, std::wstring& temporaryPath) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    temporaryPath = target + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter) + L".tmp";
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

std::optional<std::string> FinalTarget(std::string path) { return path; }

std::string_view NewFileLineEnd() { return "\r\n"; }

bool ReplaceFileText(const std::string& path, std::string_view text) {
  const TFileLock lock(path, TFileLock::TMode::Exclusive);
  const std::wstring target = WideFromUtf8(path);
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
