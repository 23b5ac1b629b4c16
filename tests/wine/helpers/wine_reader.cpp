// Reads the running program's window from another process under the same wineserver, as the Wine tests need it:
// the form, its controls (class, text, rectangle, check state, list rows), open message boxes and hints. (Menus
// stay in the program's own process under Wine; the tests read them through what they do.)
// Every command prints one JSON object on a line of its own.
//   wine_reader.exe window             the form, the program's path and its controls, or {"found": false}
//   wine_reader.exe boxes              the visible message boxes and tooltips of other processes
//   wine_reader.exe send close|sysclose|endsession
//   wine_reader.exe glyphs             each list row's first character against MultiByteToWideChar
//   wine_reader.exe hold-event <ms>    holds an event named MyAppName for that long
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                       nullptr);
  std::string text(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size, nullptr, nullptr);
  return text;
}

std::string Json(const std::wstring& wide) {
  std::string out = "\"";
  for (const char c : Utf8(wide)) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// A message to a window of the program; a program that does not answer within two seconds gives 0.
LRESULT Ask(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 2000, &result)) return 0;
  return static_cast<LRESULT>(result);
}

std::wstring ClassOf(HWND window) {
  wchar_t name[128] = {};
  GetClassNameW(window, name, 128);
  return name;
}

std::wstring TextOf(HWND window) {
  wchar_t text[1024] = {};
  Ask(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text));
  return text;
}

std::string RectJson(const RECT& r) {
  return "[" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right - r.left) + "," +
         std::to_string(r.bottom - r.top) + "]";
}

HWND FindForm() { return FindWindowW(L"RunetabForm", nullptr); }

// The path of the program that owns the window, which tells which copy a shortcut started.
std::wstring ExeOf(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
  if (!handle) return {};
  wchar_t path[MAX_PATH] = {};
  DWORD size = MAX_PATH;
  if (!QueryFullProcessImageNameW(handle, 0, path, &size)) size = 0;
  CloseHandle(handle);
  return std::wstring(path, size);
}

std::vector<std::wstring> ListRows(HWND list) {
  std::vector<std::wstring> rows;
  const LRESULT count = Ask(list, LB_GETCOUNT, 0, 0);
  for (LRESULT row = 0; row < count; ++row) {
    const LRESULT length = Ask(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
    std::wstring text(static_cast<size_t>(length < 0 ? 0 : length) + 1, L'\0');
    Ask(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
    text.resize(wcslen(text.c_str()));
    rows.push_back(text);
  }
  return rows;
}

std::string ControlJson(HWND control) {
  RECT rect;
  GetWindowRect(control, &rect);
  const std::wstring windowClass = ClassOf(control);
  std::string out = "{\"class\":" + Json(windowClass) + ",\"text\":" + Json(TextOf(control)) +
                    ",\"rect\":" + RectJson(rect) + ",\"visible\":" + (IsWindowVisible(control) ? "true" : "false") +
                    ",\"enabled\":" + (IsWindowEnabled(control) ? "true" : "false") +
                    ",\"focused\":false,\"parent\":" + Json(ClassOf(GetParent(control)));
  if (_wcsicmp(windowClass.c_str(), L"Button") == 0) {
    out += ",\"checked\":" + std::to_string(Ask(control, BM_GETCHECK, 0, 0));
  }
  if (_wcsicmp(windowClass.c_str(), L"ListBox") == 0) {
    out += ",\"top\":" + std::to_string(Ask(control, LB_GETTOPINDEX, 0, 0));
    out += ",\"selected\":" + std::to_string(Ask(control, LB_GETCURSEL, 0, 0));
    out += ",\"rows\":[";
    const std::vector<std::wstring> rows = ListRows(control);
    for (size_t i = 0; i < rows.size(); ++i) out += (i ? "," : "") + Json(rows[i]);
    out += "]";
  }
  return out + "}";
}

BOOL CALLBACK CollectChild(HWND child, LPARAM children) {
  reinterpret_cast<std::vector<HWND>*>(children)->push_back(child);
  return TRUE;
}

int ShowWindowState() {
  HWND form = FindForm();
  if (!form) {
    std::puts("{\"found\":false}");
    return 0;
  }
  RECT rect, client;
  GetWindowRect(form, &rect);
  GetClientRect(form, &client);
  POINT origin{0, 0};
  ClientToScreen(form, &origin);
  const LONG_PTR style = GetWindowLongPtrW(form, GWL_STYLE);
  const LONG_PTR extended = GetWindowLongPtrW(form, GWL_EXSTYLE);
  std::string out = "{\"found\":true,\"text\":" + Json(TextOf(form)) + ",\"exe\":" + Json(ExeOf(form)) +
                    ",\"rect\":" + RectJson(rect) +
                    ",\"client\":[" + std::to_string(origin.x) + "," + std::to_string(origin.y) + "," +
                    std::to_string(client.right) + "," + std::to_string(client.bottom) + "]" +
                    ",\"caption\":" + ((style & WS_CAPTION) == WS_CAPTION ? "true" : "false") +
                    ",\"topmost\":" + ((extended & WS_EX_TOPMOST) ? "true" : "false") +
                    ",\"visible\":" + (IsWindowVisible(form) ? "true" : "false") +
                    ",\"enabled\":" + (IsWindowEnabled(form) ? "true" : "false") +
                    ",\"screen\":[" + std::to_string(GetSystemMetrics(SM_CXSCREEN)) + "," +
                    std::to_string(GetSystemMetrics(SM_CYSCREEN)) + "]";
  GUITHREADINFO gui{};
  gui.cbSize = sizeof(gui);
  GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &gui);
  std::vector<HWND> children;
  EnumChildWindows(form, CollectChild, reinterpret_cast<LPARAM>(&children));
  out += ",\"controls\":[";
  for (size_t i = 0; i < children.size(); ++i) {
    std::string control = ControlJson(children[i]);
    if (children[i] == gui.hwndFocus) control.replace(control.find("\"focused\":false"), 15, "\"focused\":true");
    out += (i ? "," : "") + control;
  }
  out += "]}";
  std::puts(out.c_str());
  return 0;
}

BOOL CALLBACK CollectTop(HWND window, LPARAM windows) {
  reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
  return TRUE;
}

int ShowBoxes() {
  std::vector<HWND> windows;
  EnumWindows(CollectTop, reinterpret_cast<LPARAM>(&windows));
  std::string out = "{\"boxes\":[";
  bool first = true;
  std::string tips = "],\"tips\":[";
  bool firstTip = true;
  for (HWND window : windows) {
    if (!IsWindowVisible(window)) continue;
    const std::wstring windowClass = ClassOf(window);
    if (windowClass == L"#32770") {
      RECT rect;
      GetWindowRect(window, &rect);
      std::vector<HWND> children;
      EnumChildWindows(window, CollectChild, reinterpret_cast<LPARAM>(&children));
      std::string texts;
      std::string buttons;
      bool icon = false;
      for (HWND child : children) {
        const std::wstring childClass = ClassOf(child);
        if (_wcsicmp(childClass.c_str(), L"Static") == 0) {
          if (GetWindowLongPtrW(child, GWL_STYLE) & SS_ICON) {
            icon = icon || Ask(child, STM_GETICON, 0, 0) != 0;
          } else if (!TextOf(child).empty()) {
            texts += (texts.empty() ? "" : ",") + Json(TextOf(child));
          }
        } else if (_wcsicmp(childClass.c_str(), L"Button") == 0 && IsWindowVisible(child)) {
          buttons += (buttons.empty() ? "" : ",") + Json(TextOf(child));
        }
      }
      out += std::string(first ? "" : ",") + "{\"caption\":" + Json(TextOf(window)) + ",\"texts\":[" + texts +
             "],\"buttons\":[" + buttons + "],\"icon\":" + (icon ? "true" : "false") + ",\"rect\":" + RectJson(rect) +
             "}";
      first = false;
    } else if (_wcsicmp(windowClass.c_str(), L"tooltips_class32") == 0) {
      tips += (firstTip ? "" : ",") + Json(TextOf(window));
      firstTip = false;
    }
  }
  out += tips + "]}";
  std::puts(out.c_str());
  return 0;
}

int Send(const char* what) {
  HWND form = FindForm();
  if (!form) return 1;
  if (!std::strcmp(what, "close")) {
    PostMessageW(form, WM_CLOSE, 0, 0);
  } else if (!std::strcmp(what, "sysclose")) {
    PostMessageW(form, WM_SYSCOMMAND, SC_CLOSE, 0);
  } else if (!std::strcmp(what, "endsession")) {
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(form, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000, &answer);
    std::printf("{\"query\":%d}\n", static_cast<int>(answer));
    SendMessageTimeoutW(form, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000, nullptr);
  } else {
    return 2;
  }
  return 0;
}

// The code that a row names: "Alt 130" is 130 in code page 850, "Alt 0128" is 128 in code page 1252; the other
// ways of typing the Euro sign ("Ctrl Alt 5") name byte 128 of code page 1252 too.
bool RowCode(const std::wstring& row, UINT& codePage, unsigned& code) {
  if (row.find(L"Ctrl Alt ") != std::wstring::npos) {
    codePage = 1252;
    code = 128;
    return true;
  }
  const size_t at = row.rfind(L"Alt ");
  if (at == std::wstring::npos || at + 4 >= row.size()) return false;
  const std::wstring digits = row.substr(at + 4);
  if (digits.find_first_not_of(L"0123456789") != std::wstring::npos) return false;
  codePage = digits[0] == L'0' ? 1252 : 850;
  code = static_cast<unsigned>(std::wcstoul(digits.c_str(), nullptr, 10));
  return code <= 255;
}

int CheckGlyphs() {
  HWND form = FindForm();
  if (!form) return 1;
  std::vector<HWND> children;
  EnumChildWindows(form, CollectChild, reinterpret_cast<LPARAM>(&children));
  int checked = 0;
  std::string mismatches;
  for (HWND child : children) {
    if (_wcsicmp(ClassOf(child).c_str(), L"ListBox") != 0) continue;
    for (const std::wstring& row : ListRows(child)) {
      UINT codePage = 0;
      unsigned code = 0;
      if (!RowCode(row, codePage, code)) continue;
      const char byte = static_cast<char>(code);
      wchar_t expected[2] = {};
      MultiByteToWideChar(codePage, codePage == 850 ? MB_USEGLYPHCHARS : 0, &byte, 1, expected, 2);
      ++checked;
      if (row.empty() || row[0] != expected[0]) {
        mismatches += (mismatches.empty() ? "" : ",") + Json(row) + ":" + std::to_string(expected[0]);
      }
    }
  }
  std::printf("{\"checked\":%d,\"mismatches\":{%s}}\n", checked, mismatches.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string command = argv[1];
  if (command == "window") return ShowWindowState();
  if (command == "boxes") return ShowBoxes();
  if (command == "send" && argc == 3) return Send(argv[2]);
  if (command == "glyphs") return CheckGlyphs();
  if (command == "hold-event" && argc == 3) {
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, "MyAppName");
    std::puts(event ? "{\"held\":true}" : "{\"held\":false}");
    std::fflush(stdout);
    Sleep(static_cast<DWORD>(std::atoi(argv[2])));
    return 0;
  }
  return 2;
}
