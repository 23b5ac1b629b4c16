#include "platform/win32/native_view.h"

TWin32NativeView* ViewOfWindow(HWND window) {
  return window ? reinterpret_cast<TWin32NativeView*>(GetWindowLongPtrW(window, GWLP_USERDATA)) : nullptr;
}

void AttachView(HWND window, TWin32NativeView* view) {
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(view));
}

bool RouteControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  const auto control = reinterpret_cast<HWND>(lParam);
  switch (message) {
    case WM_COMMAND:
      if (TWin32NativeView* view = ViewOfWindow(control)) {
        view->Notified(HIWORD(wParam));
        result = 0;
        return true;
      }
      return false;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
      if (TWin32NativeView* view = ViewOfWindow(control)) {
        if (HBRUSH brush = view->ControlColors(reinterpret_cast<HDC>(wParam))) {
          result = reinterpret_cast<LRESULT>(brush);
          return true;
        }
      }
      return false;
    default:
      return false;
  }
}
