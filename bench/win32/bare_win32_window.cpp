// The benchmark's yardstick for runetab.exe: a bare Win32 window of the same size, place and controls (menu bar,
// heading, list of 195 rows, panel, group box with three radio buttons and a check box), made straight on the API
// with none of the program's layers. A click on "Tutti" or "Solo Estesi" fills the list anew, as Win32 programs do it:
// with its drawing held until the rows are in. It runs until it is closed.
#include <windows.h>

#include <string>

namespace {

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

HWND list = nullptr;
WNDPROC groupProcedure = nullptr;

void FillList(int from, int to) {
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  for (int code = from; code < to; ++code) {
    const std::wstring row = std::wstring(1, static_cast<wchar_t>(code)) + L"  Alt " + std::to_wstring(code);
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
  }
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// The radio buttons tell their group box, which does what the program's handlers do.
LRESULT CALLBACK GroupProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    wchar_t text[32] = {};
    GetWindowTextW(reinterpret_cast<HWND>(lParam), text, 32);
    if (std::wstring(text) == L"Tutti") FillList(32, 227);
    if (std::wstring(text) == L"Solo Estesi") FillList(128, 256);
  }
  return CallWindowProcW(groupProcedure, window, message, wParam, lParam);
}

HWND Child(HWND parent, const wchar_t* windowClass, const wchar_t* text, DWORD style, int x, int y, int w, int h) {
  return CreateWindowExW(0, windowClass, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

int main() {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = CreateSolidBrush(RGB(0, 128, 0));
  windowClass.lpszClassName = L"BareWindow";
  RegisterClassExW(&windowClass);

  HMENU bar = CreateMenu();
  for (const wchar_t* item : {L"File", L"Opzioni", L"Info..."}) AppendMenuW(bar, MF_STRING, 1, item);
  const int width = 155;
  HWND window = CreateWindowExW(WS_EX_TOPMOST, L"BareWindow", L"Bare Runetab", WS_POPUP | WS_CLIPCHILDREN,
                                GetSystemMetrics(SM_CXSCREEN) - width, 0, width, 218, nullptr, bar,
                                GetModuleHandleW(nullptr), nullptr);
  Child(window, L"STATIC", L"Chr    Codice Keypad", SS_LEFT, 5, 4, 134, 16);
  list = Child(window, L"LISTBOX", L"", WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 2, 23, 149, 76);
  FillList(32, 227);
  Child(window, L"STATIC", L"", SS_SUNKEN, 0, 108, 153, 85);
  HWND group = Child(window, L"BUTTON", L" Caratteri ", BS_GROUPBOX, 2, 111, 148, 80);
  groupProcedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(group, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(GroupProcedure)));
  Child(group, L"BUTTON", L"Tutti", BS_RADIOBUTTON, 6, 21, 100, 17);
  Child(group, L"BUTTON", L"Solo Stampabili", BS_CHECKBOX, 6, 52, 121, 25);
  Child(group, L"BUTTON", L"Euro \u20ac", BS_RADIOBUTTON, 74, 21, 69, 17);
  Child(group, L"BUTTON", L"Solo Estesi", BS_RADIOBUTTON, 6, 37, 106, 17);
  ShowWindow(window, SW_SHOWNORMAL);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
