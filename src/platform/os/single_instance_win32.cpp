#include <windows.h>

#include "platform/os/running_copy_win32.h"
#include "platform/os/single_instance.h"
#include "platform/os/wide_string_win32.h"

namespace {

// This user's name for this program in the session's namespace: nobody else's process can take it first, and no
// other program has it by chance.
std::wstring GuardName() { return L"Local\\ASCII Runetab single instance " + ThisUserSid(); }

}  // namespace

TSingleInstance::TSingleInstance(const std::string& earlierName) {
  const std::wstring name = GuardName();
  HANDLE mutex = CreateMutexW(nullptr, TRUE, name.c_str());
  const DWORD error = GetLastError();
  if (mutex && error == ERROR_ALREADY_EXISTS) {
    // Ours only when it is this user's; a copy of ours that runs holds it.
    keptOut_ = OwnedByThisUser(mutex);
    CloseHandle(mutex);
    if (keptOut_) return;
  } else if (mutex) {
    mutex_ = mutex;
  }
  // An earlier version takes the mutex of the generic name alone. Held here too, so that one started later stays out;
  // and counted as a running copy only with a window of the program's that runs for this user.
  HANDLE earlier = CreateMutexW(nullptr, FALSE, WideFromUtf8(earlierName).c_str());
  const bool earlierThere = earlier && GetLastError() == ERROR_ALREADY_EXISTS;
  if (earlier) earlierMutex_ = earlier;
  if (earlierThere && RunningCopyWindow()) keptOut_ = true;
}

TSingleInstance::~TSingleInstance() {
  if (mutex_) CloseHandle(mutex_);
  if (earlierMutex_) CloseHandle(earlierMutex_);
}
