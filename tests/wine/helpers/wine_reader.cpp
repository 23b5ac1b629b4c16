// Reads the running program's window from another process under the same wineserver, as the Wine tests need it:
// the form, its controls (class, text, rectangle, check state, list rows), open message boxes and hints. (Menus
// stay in the program's own process under Wine; the tests read them through what they do.)
// Every command prints one JSON object on a line of its own.
//   wine_reader.exe window             the form, the program's path and its controls, or {"found": false}
//   wine_reader.exe boxes              the visible message boxes and tooltips of other processes
//   wine_reader.exe send close|sysclose|endsession|minimize
//   wine_reader.exe glyphs             each list row's first character against MultiByteToWideChar
//   wine_reader.exe hold-event <ms>    holds an event named MyAppName for that long
//   wine_reader.exe hold-mutex <ms>    the same with a mutex, as an earlier version of the program held it
//   wine_reader.exe earlier-copy <ms>  for that long, a copy of an earlier version as the program sees one: the mutex
//                                      MyAppName and a minimised window of the form's class, titled "Earlier copy"
//   wine_reader.exe dpi-changed <dpi>  sends the form WM_DPICHANGED, as a move to a monitor of that density would
//                                      (Wine never does), suggesting the place it has and its size at that density
//   wine_reader.exe ink <x> <y> <w> <h>
//                                      what is drawn on the screen there: the box around what differs from the
//                                      area's commonest colour, and which columns have any of it
//   wine_reader.exe watch <ms> [class] for that long from the form's showing on (or another window's of that class),
//                                      how much of its heading and of its list's rows the screen shows: [ms, heading,
//                                      list] at each change
//   wine_reader.exe row-pieces <row>   scrolls the form's list to that row and tells the pieces its text is drawn in on
//                                      the screen (what differs from the row's commonest colour, 8-connected), each
//                                      as its columns [left, right) in the row, from the left
//   wine_reader.exe mode-change <class> <button>
//                                      clicks the button of the window of that class and tells how long the screen
//                                      takes to show the list's new rows (for the benchmark)
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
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
                    ",\"minimized\":" + (IsIconic(form) ? "true" : "false") +
                    ",\"foreground\":" + (GetForegroundWindow() == form ? "true" : "false") +
                    ",\"enabled\":" + (IsWindowEnabled(form) ? "true" : "false") +
                    ",\"screen\":[" + std::to_string(GetSystemMetrics(SM_CXSCREEN)) + "," +
                    std::to_string(GetSystemMetrics(SM_CYSCREEN)) + "]";
  GUITHREADINFO gui{};
  gui.cbSize = sizeof(gui);
  GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &gui);
  out += std::string(",\"menu\":") + ((gui.flags & GUI_INMENUMODE) ? "true" : "false");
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

// The suggested rectangle goes into the program's memory; at the same address in ours too, should Wine copy the
// message's rectangle across as it does for the messages it knows to carry one.
int SendDpiChanged(int dpi) {
  HWND form = FindForm();
  DWORD id = 0;
  if (!form || !GetWindowThreadProcessId(form, &id)) return 1;
  RECT at;
  GetWindowRect(form, &at);
  const RECT suggested{at.left, at.top, at.left + MulDiv(at.right - at.left, dpi, 96),
                       at.top + MulDiv(at.bottom - at.top, dpi, 96)};
  HANDLE program = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, id);
  void* there = program ? VirtualAllocEx(program, nullptr, sizeof suggested, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE)
                        : nullptr;
  if (!there || !WriteProcessMemory(program, there, &suggested, sizeof suggested, nullptr)) return 1;
  if (void* here = VirtualAlloc(there, sizeof suggested, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE); here == there) {
    std::memcpy(here, &suggested, sizeof suggested);
  }
  DWORD_PTR result = 0;
  const bool answered = SendMessageTimeoutW(form, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                                            reinterpret_cast<LPARAM>(there), SMTO_ABORTIFHUNG, 5000, &result) != 0;
  CloseHandle(program);
  std::printf("{\"answered\":%s}\n", answered ? "true" : "false");
  return 0;
}

int Send(const char* what) {
  HWND form = FindForm();
  if (!form) return 1;
  if (!std::strcmp(what, "close")) {
    PostMessageW(form, WM_CLOSE, 0, 0);
  } else if (!std::strcmp(what, "sysclose")) {
    PostMessageW(form, WM_SYSCOMMAND, SC_CLOSE, 0);
  } else if (!std::strcmp(what, "minimize")) {
    PostMessageW(form, WM_SYSCOMMAND, SC_MINIMIZE, 0);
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

// The screen's pixels in a rectangle, as the user sees them, row by row.
std::vector<COLORREF> ScreenPixels(const RECT& area) {
  const int width = area.right - area.left, height = area.bottom - area.top;
  std::vector<COLORREF> pixels;
  if (width <= 0 || height <= 0) return pixels;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
  GdiFlush();
  const auto* data = static_cast<const DWORD*>(bits);
  pixels.assign(data, data + static_cast<size_t>(width) * static_cast<size_t>(height));
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return pixels;
}

// What is drawn in an area: the pixels unlike its commonest colour (its background).
struct Ink {
  int count = 0;
  RECT box{0, 0, 0, 0};
  std::string columns;
};

Ink InkOf(const RECT& area) {
  const std::vector<COLORREF> pixels = ScreenPixels(area);
  const int width = area.right - area.left;
  Ink ink;
  if (pixels.empty()) return ink;
  std::map<COLORREF, int> counts;
  for (const COLORREF pixel : pixels) ++counts[pixel];
  COLORREF background = pixels[0];
  for (const auto& [colour, count] : counts) {
    if (count > counts[background]) background = colour;
  }
  ink.columns.assign(static_cast<size_t>(width), '0');
  ink.box = {width, static_cast<LONG>(pixels.size() / static_cast<size_t>(width)), -1, -1};
  for (size_t i = 0; i < pixels.size(); ++i) {
    if (pixels[i] == background) continue;
    const LONG x = static_cast<LONG>(i % static_cast<size_t>(width));
    const LONG y = static_cast<LONG>(i / static_cast<size_t>(width));
    ++ink.count;
    ink.columns[static_cast<size_t>(x)] = '1';
    ink.box = {std::min(ink.box.left, x), std::min(ink.box.top, y), std::max(ink.box.right, x + 1),
               std::max(ink.box.bottom, y + 1)};
  }
  if (ink.count == 0) ink.box = {0, 0, 0, 0};
  return ink;
}

std::string InkJson(const Ink& ink) {
  return "{\"count\":" + std::to_string(ink.count) + ",\"box\":" + RectJson(ink.box) + ",\"columns\":\"" +
         ink.columns + "\"}";
}

int ShowInk(char** argv) {
  const LONG x = std::atol(argv[0]), y = std::atol(argv[1]);
  const RECT area{x, y, x + std::atol(argv[2]), y + std::atol(argv[3])};
  std::puts(InkJson(InkOf(area)).c_str());
  return 0;
}

HWND ChildOfClass(HWND form, const wchar_t* windowClass) {
  std::vector<HWND> children;
  EnumChildWindows(form, CollectChild, reinterpret_cast<LPARAM>(&children));
  for (HWND child : children) {
    if (_wcsicmp(ClassOf(child).c_str(), windowClass) == 0) return child;
  }
  return nullptr;
}

int ShowRowPieces(int row) {
  HWND form = FindForm();
  HWND list = form ? ChildOfClass(form, L"ListBox") : nullptr;
  if (!list || row < 0 || row >= Ask(list, LB_GETCOUNT)) return 1;
  Ask(list, LB_SETTOPINDEX, static_cast<WPARAM>(row));
  Sleep(500);
  const int top = static_cast<int>(Ask(list, LB_GETTOPINDEX)), height = static_cast<int>(Ask(list, LB_GETITEMHEIGHT));
  RECT client;
  GetClientRect(list, &client);
  POINT origin{0, (row - top) * height};
  ClientToScreen(list, &origin);
  const RECT area{origin.x, origin.y, origin.x + client.right, origin.y + height};
  const std::vector<COLORREF> pixels = ScreenPixels(area);
  const int width = client.right;
  if (pixels.empty() || width <= 0) return 1;
  std::map<COLORREF, int> counts;
  for (const COLORREF pixel : pixels) ++counts[pixel];
  COLORREF background = pixels[0];
  for (const auto& [colour, count] : counts) {
    if (count > counts[background]) background = colour;
  }
  // Each ink pixel takes the piece of its first ink neighbour met; a flood fill from every unseen one.
  std::vector<int> piece(pixels.size(), -1);
  std::vector<std::pair<int, int>> spans;
  for (size_t start = 0; start < pixels.size(); ++start) {
    if (pixels[start] == background || piece[start] >= 0) continue;
    const int id = static_cast<int>(spans.size());
    spans.emplace_back(width, 0);
    std::vector<size_t> pending{start};
    piece[start] = id;
    while (!pending.empty()) {
      const size_t at = pending.back();
      pending.pop_back();
      const int x = static_cast<int>(at % static_cast<size_t>(width)), y = static_cast<int>(at / static_cast<size_t>(width));
      spans[id] = {std::min(spans[id].first, x), std::max(spans[id].second, x + 1)};
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || nx >= width || ny < 0 || ny >= height) continue;
          const size_t next = static_cast<size_t>(ny) * static_cast<size_t>(width) + static_cast<size_t>(nx);
          if (pixels[next] == background || piece[next] >= 0) continue;
          piece[next] = id;
          pending.push_back(next);
        }
      }
    }
  }
  std::sort(spans.begin(), spans.end());
  std::string out = "{\"height\":" + std::to_string(height) + ",\"pieces\":[";
  for (size_t i = 0; i < spans.size(); ++i) {
    out += (i ? ",[" : "[") + std::to_string(spans[i].first) + "," + std::to_string(spans[i].second) + "]";
  }
  std::puts((out + "]}").c_str());
  return 0;
}

// What the screen shows of the form's heading and of its list's rows, read as often as it can be for that long
// from the form's showing on: each change, with the milliseconds since the showing. A first line says when it
// watches: while it waits for the form to show, or once it has read a shown form's first frame.
int WatchScreen(int forMs, const wchar_t* formClass) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::milliseconds(forMs);
  bool told = false;
  const auto tellWatching = [&told] {
    if (told) return;
    std::puts("{\"watching\":true}");
    std::fflush(stdout);
    told = true;
  };
  HWND form = nullptr, heading = nullptr, list = nullptr;
  while (!(form = FindWindowW(formClass, nullptr)) || !IsWindowVisible(form) ||
         !(heading = ChildOfClass(form, L"Static")) || !(list = ChildOfClass(form, L"ListBox"))) {
    tellWatching();
    if (Clock::now() > end) {
      std::puts("{\"shown\":false}");
      return 0;
    }
    Sleep(1);
  }
  const auto shown = Clock::now();
  std::string frames;
  int lastHeading = -1, lastList = -1;
  while (Clock::now() < end) {
    RECT headingRect, rows;
    GetWindowRect(heading, &headingRect);
    // The rows only: neither the list's edge nor its scroll bar.
    GetClientRect(list, &rows);
    MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&rows), 2);
    const int headingInk = InkOf(headingRect).count, listInk = InkOf(rows).count;
    if (headingInk != lastHeading || listInk != lastList) {
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - shown).count();
      frames += (frames.empty() ? "[" : ",[") + std::to_string(ms) + "," + std::to_string(headingInk) + "," +
                std::to_string(listInk) + "]";
      lastHeading = headingInk;
      lastList = listInk;
    }
    tellWatching();
    Sleep(1);
  }
  std::printf("{\"shown\":true,\"frames\":[%s]}\n", frames.c_str());
  return 0;
}

std::wstring WideOf(const char* utf8) {
  const int size = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
  std::wstring wide(static_cast<size_t>(size > 0 ? size - 1 : 0), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide.data(), size);
  return wide;
}

HWND ChildWithText(HWND form, const std::wstring& text) {
  std::vector<HWND> children;
  EnumChildWindows(form, CollectChild, reinterpret_cast<LPARAM>(&children));
  for (HWND child : children) {
    if (TextOf(child) == text) return child;
  }
  return nullptr;
}

// From the click to the last change of the list's rows on the screen, once they have kept still for 300 ms.
int TimeModeChange(const wchar_t* formClass, const std::wstring& buttonText) {
  using Clock = std::chrono::steady_clock;
  HWND form = FindWindowW(formClass, nullptr);
  HWND list = form ? ChildOfClass(form, L"ListBox") : nullptr;
  HWND button = form ? ChildWithText(form, buttonText) : nullptr;
  if (!list || !button) return 1;
  RECT rows;
  GetClientRect(list, &rows);
  MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&rows), 2);
  int last = InkOf(rows).count;
  const auto clicked = Clock::now();
  auto changed = clicked;
  bool anyChange = false;
  PostMessageW(button, BM_CLICK, 0, 0);
  const auto waiting = [&] {
    const auto now = Clock::now();
    return now - changed < std::chrono::milliseconds(300) || (!anyChange && now - clicked < std::chrono::seconds(5));
  };
  while (waiting()) {
    const int ink = InkOf(rows).count;
    if (ink != last) {
      last = ink;
      changed = Clock::now();
      anyChange = true;
    }
    Sleep(1);
  }
  const auto us = std::chrono::duration_cast<std::chrono::microseconds>(changed - clicked).count();
  std::printf("{\"changed\":%s,\"us\":%lld}\n", anyChange ? "true" : "false", static_cast<long long>(us));
  return 0;
}

int PoseAsEarlierCopy(int forMs) {
  HANDLE mutex = CreateMutexA(nullptr, TRUE, "MyAppName");
  if (!mutex || GetLastError() != 0) return 1;
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"RunetabForm";
  RegisterClassW(&windowClass);
  HWND window = CreateWindowExW(0, L"RunetabForm", L"Earlier copy", WS_OVERLAPPEDWINDOW, 100, 100, 160, 200, nullptr,
                                nullptr, windowClass.hInstance, nullptr);
  if (!window) return 1;
  ShowWindow(window, SW_SHOWMINIMIZED);
  std::puts("{\"held\":true}");
  std::fflush(stdout);
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(forMs);
  while (GetTickCount64() < end) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The program is DPI aware; a reader that is not is told every rectangle and pixel scaled to 96 dpi (Wine 10
  // does so, as Windows does), and would measure another window than the one on the screen.
  SetProcessDPIAware();
  if (argc < 2) return 2;
  const std::string command = argv[1];
  if (command == "window") return ShowWindowState();
  if (command == "boxes") return ShowBoxes();
  if (command == "send" && argc == 3) return Send(argv[2]);
  if (command == "glyphs") return CheckGlyphs();
  if (command == "ink" && argc == 6) return ShowInk(argv + 2);
  if (command == "watch" && (argc == 3 || argc == 4)) {
    return WatchScreen(std::atoi(argv[2]), argc == 4 ? WideOf(argv[3]).c_str() : L"RunetabForm");
  }
  if (command == "dpi-changed" && argc == 3) return SendDpiChanged(std::atoi(argv[2]));
  if (command == "row-pieces" && argc == 3) return ShowRowPieces(std::atoi(argv[2]));
  if (command == "mode-change" && argc == 4) return TimeModeChange(WideOf(argv[2]).c_str(), WideOf(argv[3]));
  if ((command == "hold-event" || command == "hold-mutex") && argc == 3) {
    HANDLE held = command == "hold-event" ? CreateEventA(nullptr, TRUE, FALSE, "MyAppName")
                                          : CreateMutexA(nullptr, TRUE, "MyAppName");
    std::puts(held && GetLastError() == 0 ? "{\"held\":true}" : "{\"held\":false}");
    std::fflush(stdout);
    Sleep(static_cast<DWORD>(std::atoi(argv[2])));
    return 0;
  }
  if (command == "earlier-copy" && argc == 3) return PoseAsEarlierCopy(std::atoi(argv[2]));
  return 2;
}
