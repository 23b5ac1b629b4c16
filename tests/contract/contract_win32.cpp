// The contract cases (contract_cases.h) against the Win32 peers, read back from the native windows. Run under Wine
// by tests/wine/test_wine_contract.py: one line per case, "ok <case>" or "FAIL <case>: <what>", exit code 1 when
// any case fails.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <memory>
#include <string>

#include "broken_backend.h"
#include "contract_cases.h"
#include "platform/application.h"
#include "platform/win32/native_view.h"
#include "platform/win32/win32_backend.h"

namespace {

std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                       nullptr);
  std::string text(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size, nullptr, nullptr);
  return text;
}

// What the user reads of a text the system takes a mnemonic in.
std::string Read(std::wstring text) {
  for (std::size_t at = text.find(L"&&"); at != std::wstring::npos; at = text.find(L"&&", at + 1)) text.erase(at, 1);
  return Utf8(text);
}

HWND HandleOf(const TComponent& component) {
  const auto* view = dynamic_cast<const TWin32NativeView*>(NativePeer(component));
  return view ? view->Handle() : nullptr;
}

std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// A menu item is found by its place among its parent's items, as the layer lists them.
struct TMenuPlace {
  HMENU menu;
  UINT position;
};

TMenuPlace PlaceOf(const TMenuItem& item) {
  const TMenuItem* parent = item.ParentItem();
  const std::vector<TMenuItem*>& siblings = parent ? parent->Items() : item.Menu().Items();
  UINT position = 0;
  while (siblings[position] != &item) ++position;
  HMENU menu = GetMenu(HandleOf(item.Menu().Form()));
  if (parent) menu = GetSubMenu(menu, static_cast<int>(PlaceOf(*parent).position));
  return {menu, position};
}

// Takes what the layer did: the posted steps, the timers of the window's settling.
void Pump(unsigned milliseconds) {
  const DWORD end = GetTickCount() + milliseconds;
  do {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(5);
  } while (static_cast<LONG>(end - GetTickCount()) > 0);
}

class TWin32Probe final : public TNativeProbe {
 public:
  void Settle(unsigned milliseconds) override { Pump(milliseconds); }

  std::string Text(const TComponent& component) override {
    if (auto* item = dynamic_cast<const TMenuItem*>(&component)) {
      const TMenuPlace place = PlaceOf(*item);
      wchar_t text[256] = {};
      GetMenuStringW(place.menu, place.position, text, 256, MF_BYPOSITION);
      return Read(text);
    }
    const std::wstring text = WindowText(HandleOf(component));
    return dynamic_cast<const TButtonControl*>(&component) || dynamic_cast<const TGroupBox*>(&component) ? Read(text)
                                                                                                      : Utf8(text);
  }

  bool Checked(const TComponent& component) override {
    if (auto* item = dynamic_cast<const TMenuItem*>(&component)) {
      const TMenuPlace place = PlaceOf(*item);
      return (GetMenuState(place.menu, place.position, MF_BYPOSITION) & MF_CHECKED) != 0;
    }
    return SendMessageW(HandleOf(component), BM_GETCHECK, 0, 0) == BST_CHECKED;
  }

  std::vector<std::string> Rows(const TListBox& list) override {
    HWND window = HandleOf(list);
    std::vector<std::string> rows;
    const auto count = static_cast<int>(SendMessageW(window, LB_GETCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
      std::wstring text(static_cast<std::size_t>(SendMessageW(window, LB_GETTEXTLEN, row, 0)) + 1, L'\0');
      text.resize(static_cast<std::size_t>(
          SendMessageW(window, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data()))));
      rows.push_back(Utf8(text));
    }
    return rows;
  }

  int SelectedRow(const TListBox& list) override {
    return static_cast<int>(SendMessageW(HandleOf(list), LB_GETCURSEL, 0, 0));
  }

  int TopRow(const TListBox& list) override {
    return static_cast<int>(SendMessageW(HandleOf(list), LB_GETTOPINDEX, 0, 0));
  }

  std::string Focused(const TForm& form) override {
    HWND focus = GetFocus();
    for (const TComponent* component : form.Components()) {
      if (focus && HandleOf(*component) == focus) return component->Name();
    }
    return focus == HandleOf(form) ? form.Name() : std::string();
  }

  std::pair<int, int> Corner(const TForm& form) override {
    RECT at;
    GetWindowRect(HandleOf(form), &at);
    return {at.left, at.top};
  }

  bool HasCaptionBar(const TForm& form) override {
    return (GetWindowLongPtrW(HandleOf(form), GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
  }

  bool StaysOnTop(const TForm& form) override {
    return (GetWindowLongPtrW(HandleOf(form), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  }

  bool Enabled(const TControl& control) override { return IsWindowEnabled(HandleOf(control)) != 0; }
  bool Visible(const TControl& control) override { return IsWindowVisible(HandleOf(control)) != 0; }

  TColor ColorAt(const TControl& control, int x, int y) override {
    HWND window = HandleOf(control);
    RedrawWindow(GetAncestor(window, GA_ROOT), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    HDC dc = GetDC(window);
    const COLORREF color = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return static_cast<TColor>(GetRValue(color) << 16 | GetGValue(color) << 8 | GetBValue(color));
  }

  // Near the left edge, where a button's mark is. The press goes where the system's hit test sends it: past a
  // disabled or hidden control to its parent.
  void Click(const TControl& control) override {
    HWND window = HandleOf(control);
    RECT area;
    GetClientRect(window, &area);
    POINT at{5, area.bottom / 2};
    HWND parent = GetParent(window);
    MapWindowPoints(window, parent, &at, 1);
    HWND target = ChildWindowFromPointEx(parent, at, CWP_SKIPDISABLED | CWP_SKIPINVISIBLE);
    MapWindowPoints(parent, target, &at, 1);
    const LPARAM where = MAKELPARAM(at.x, at.y);
    SendMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, where);
    SendMessageW(target, WM_LBUTTONUP, 0, where);
  }

  void ScrollTo(const TListBox& list, int top) override {
    HWND window = HandleOf(list);
    SendMessageW(window, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, top), 0);
    SendMessageW(window, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, top), 0);
    SendMessageW(window, WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
  }

  void PressDown(const TListBox& list) override {
    HWND window = HandleOf(list);
    SendMessageW(window, WM_KEYDOWN, VK_DOWN, 0x00500001);
    SendMessageW(window, WM_KEYUP, VK_DOWN, 0xC0500001);
  }

  // The tool of the process's tooltips that stands for the control.
  std::string Hint(const TControl& control) override {
    hintOver_ = HandleOf(control);
    hint_.clear();
    EnumThreadWindows(GetCurrentThreadId(), FindHint, reinterpret_cast<LPARAM>(this));
    return hint_;
  }

 private:
  static BOOL CALLBACK FindHint(HWND window, LPARAM self) {
    auto& probe = *reinterpret_cast<TWin32Probe*>(self);
    wchar_t windowClass[64] = {};
    GetClassNameW(window, windowClass, 64);
    if (lstrcmpiW(windowClass, TOOLTIPS_CLASSW) != 0) return TRUE;
    const auto tools = static_cast<int>(SendMessageW(window, TTM_GETTOOLCOUNT, 0, 0));
    for (int index = 0; index < tools; ++index) {
      TTTOOLINFOW tool{};
      tool.cbSize = sizeof(tool);
      if (!SendMessageW(window, TTM_ENUMTOOLSW, index, reinterpret_cast<LPARAM>(&tool))) continue;
      if (tool.uId != reinterpret_cast<UINT_PTR>(probe.hintOver_)) continue;
      wchar_t text[512] = {};
      tool.lpszText = text;
      SendMessageW(window, TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&tool));
      probe.hint_ = Utf8(text);
      return FALSE;
    }
    return TRUE;
  }

  HWND hintOver_ = nullptr;
  std::string hint_;
};

// One case on a new form of its own.
std::vector<std::string> RunCase(TBackend& backend, const TContractCase& contractCase) {
  TApplication application(backend);
  TContractForm* form = nullptr;
  application.CreateForm(form);
  SetForegroundWindow(HandleOf(*form));
  Pump(100);
  TWin32Probe probe;
  TContractCheck check;
  contractCase.run(*form, probe, check);
  application.DestroyForms();
  return check.failures;
}

}  // namespace

int main() {
  const std::unique_ptr<TBackend> backend = CreateWin32Backend();
  int failed = 0;
  for (const TContractCase& contractCase : ContractCases()) {
    const std::vector<std::string> failures = RunCase(*backend, contractCase);
    for (const std::string& failure : failures) std::printf("FAIL %s: %s\n", contractCase.name, failure.c_str());
    if (failures.empty()) std::printf("ok %s\n", contractCase.name);
    failed += failures.empty() ? 0 : 1;
  }
  // The cases catch a peer that drops what it is given: one that never shows a button's mark, one that forgets the
  // list's top row.
  TBrokenBackend broken(*backend);
  for (const TContractCase& contractCase : ContractCases()) {
    const std::string name = contractCase.name;
    if (name != "Checks" && name != "SelectionAndTopRow") continue;
    const bool caught = !RunCase(broken, contractCase).empty();
    std::printf("%s %s with a broken peer\n", caught ? "ok" : "FAIL", contractCase.name);
    failed += caught ? 0 : 1;
  }
  std::fflush(stdout);
  return failed == 0 ? 0 : 1;
}
