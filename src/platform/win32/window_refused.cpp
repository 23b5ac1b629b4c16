/*
 * Shows the last system error's number in a modal box with no owner window, then ends the process.
 */
#include "platform/win32/window_refused.h"

#include <windows.h>

#include <string>

void EndForWindowRefused() {
  const std::wstring text = L"The program cannot open its window: the system refused it (error " +
                            std::to_wstring(GetLastError()) + L").";
  MessageBoxW(nullptr, text.c_str(), nullptr, MB_OK | MB_ICONERROR | MB_TASKMODAL);
  ExitProcess(1);
}
