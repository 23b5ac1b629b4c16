#include "platform/os/running_copy_win32.h"

#include <aclapi.h>
#include <sddl.h>

#include <iterator>

#include <vector>

namespace {

// The user's SID of a process's token, as bytes.
std::vector<BYTE> UserOfProcess(HANDLE process) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return {};
  DWORD size = 0;
  GetTokenInformation(token, ::TokenUser, nullptr, 0, &size);
  std::vector<BYTE> user(size);
  const bool read = size > 0 && GetTokenInformation(token, ::TokenUser, user.data(), size, &size);
  CloseHandle(token);
  if (!read) return {};
  const PSID sid = reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid;
  const BYTE* bytes = static_cast<const BYTE*>(sid);
  return std::vector<BYTE>(bytes, bytes + GetLengthSid(sid));
}

const std::vector<BYTE>& ThisUser() {
  static const std::vector<BYTE> user = UserOfProcess(GetCurrentProcess());
  return user;
}

bool IsThisUsersSid(PSID sid) {
  const std::vector<BYTE>& user = ThisUser();
  return sid && !user.empty() && IsValidSid(sid) && EqualSid(sid, const_cast<BYTE*>(user.data()));
}

bool IsThisUsersProcess(DWORD processId) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
  if (!process) return false;
  std::vector<BYTE> user = UserOfProcess(process);
  CloseHandle(process);
  return !user.empty() && IsThisUsersSid(user.data());
}

BOOL CALLBACK NoteRunningCopy(HWND window, LPARAM found) {
  wchar_t name[std::size(kFormWindowClass) + 1] = {};
  DWORD processId = 0;
  if (GetClassNameW(window, name, static_cast<int>(std::size(name))) == 0 || lstrcmpW(name, kFormWindowClass) != 0 ||
      !GetWindowThreadProcessId(window, &processId) || processId == GetCurrentProcessId() ||
      !IsThisUsersProcess(processId)) {
    return TRUE;
  }
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

}  // namespace

std::wstring ThisUserSid() {
  const std::vector<BYTE>& user = ThisUser();
  LPWSTR text = nullptr;
  if (user.empty() || !ConvertSidToStringSidW(const_cast<BYTE*>(user.data()), &text)) return {};
  std::wstring sid = text;
  LocalFree(text);
  return sid;
}

bool OwnedByThisUser(HANDLE object) {
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetSecurityInfo(object, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                      &descriptor) != ERROR_SUCCESS) {
    return false;
  }
  const bool ours = IsThisUsersSid(owner);
  LocalFree(descriptor);
  return ours;
}

HWND RunningCopyWindow() {
  HWND found = nullptr;
  EnumWindows(NoteRunningCopy, reinterpret_cast<LPARAM>(&found));
  return found;
}
