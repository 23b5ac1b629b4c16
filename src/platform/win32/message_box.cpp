#include "platform/win32/message_box.h"

#include <windows.h>

#include "platform/form.h"
#include "platform/win32/native_view.h"
#include "platform/win32/win32_look.h"

namespace {

UINT IconOf(TMessageIcon icon) {
  switch (icon) {
    case TMessageIcon::Information:
      return MB_ICONINFORMATION;
    case TMessageIcon::Error:
      return MB_ICONERROR;
    case TMessageIcon::None:
      return 0;
  }
  return 0;
}

HWND MainWindow() {
  HWND window = GetActiveWindow();
  if (window) return window;
  for (HWND top = GetTopWindow(nullptr); top; top = GetWindow(top, GW_HWNDNEXT)) {
    DWORD process = 0;
    GetWindowThreadProcessId(top, &process);
    if (process == GetCurrentProcessId() && IsWindowVisible(top)) return top;
  }
  return nullptr;
}

}  // namespace

void ShowModalMessageBox(const TMessageBox& box) {
  const std::wstring caption = CaptionWide(box.Caption);
  const std::wstring text = CaptionWide(box.Text);
  MessageBoxW(MainWindow(), text.c_str(), caption.c_str(), MB_OK | MB_SETFOREGROUND | IconOf(box.Icon));
}
