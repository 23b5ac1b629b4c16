#pragma once

#include <windows.h>

#include <string>

// The class of the program's window, by which a second start finds the copy that runs.
inline constexpr wchar_t kFormWindowClass[] = L"RunetabForm";

// The user this process runs as, as a SID string ("S-1-5-21-..."); empty when the system does not say.
std::wstring ThisUserSid();

// Whether the object the handle names was made by this user (its owner is this process's user).
bool OwnedByThisUser(HANDLE object);

// The window of a copy of the program that runs for this user, on this desktop: a top-level window of the program's
// class whose process runs as this user. Null when there is none.
HWND RunningCopyWindow();
