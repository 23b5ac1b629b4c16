#include "platform/win32/std_control_views.h"

#include "platform/win32/screen_scale.h"
#include "platform/win32/system_library.h"

namespace {

LRESULT CALLBACK PanelProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}

UINT EdgeOf(TBevelCut cut, bool outer) {
  if (cut == TBevelCut::bvLowered) return outer ? BDR_SUNKENOUTER : BDR_SUNKENINNER;
  return outer ? BDR_RAISEDOUTER : BDR_RAISEDINNER;
}

// Where the caption of a group box starts.
constexpr int CaptionIndent = 8;

// Colours of their own, which the theme's drawing would ignore.
void DrawClassic(HWND window) {
  static const auto setWindowTheme =
      SystemFunction<HRESULT(WINAPI*)(HWND, LPCWSTR, LPCWSTR)>(L"uxtheme.dll", "SetWindowTheme");
  if (setWindowTheme) setWindowTheme(window, L"", L"");
}

// Texts are measured off the screen, also before any window is made.
HDC MeasuringDc() {
  static const HDC dc = CreateCompatibleDC(nullptr);
  return dc;
}

}  // namespace

TWin32LabelView::TWin32LabelView(TLabel& label)
    : TWin32ControlView(label, L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0) {
  MakeWindowIfHosted();
}

// As wide as the new text before it shows it: a static control that grows draws only its new part.
void TWin32LabelView::SetCaption(const AnsiString& caption) {
  if (!Handle()) return;
  RECT at;
  GetWindowRect(Handle(), &at);
  SetWindowPos(Handle(), nullptr, 0, 0, ToScreen(TextWidth(caption, control_.Font())), at.bottom - at.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  TWin32ControlView::SetCaption(caption);
  InvalidateRect(Handle(), nullptr, TRUE);
}

HBRUSH TWin32LabelView::ControlColors(HDC dc) {
  HBRUSH brush = TWin32ControlView::ControlColors(dc);
  SetBkMode(dc, TRANSPARENT);
  return brush;
}

int TWin32LabelView::TextWidth(const AnsiString& text, const TFont& font) {
  const std::wstring wide = CaptionWide(text);
  HDC dc = MeasuringDc();
  const HGDIOBJ old = SelectObject(dc, ScreenFont(font));
  SIZE extent{};
  GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
  SelectObject(dc, old);
  // In the design's units, rounded up so that the text fits once scaled back.
  return (extent.cx * 96 + ScreenDpi() - 1) / ScreenDpi();
}

TWin32PanelView::TWin32PanelView(TPanel& panel)
    : TWin32ControlView(panel, WindowClass(), WS_CLIPCHILDREN, 0), panel_(panel) {
  MakeWindowIfHosted();
}

void TWin32PanelView::SetBevels(TBevelCut, TBevelCut) {
  if (Handle()) InvalidateRect(Handle(), nullptr, TRUE);
}

const wchar_t* TWin32PanelView::WindowClass() {
  static const ATOM atom = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = PanelProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = L"RunetabPanel";
    return RegisterClassExW(&windowClass);
  }();
  return MAKEINTATOM(atom);
}

LRESULT TWin32PanelView::Intercept(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT routed = 0;
  if (RouteControlMessage(message, wParam, lParam, routed)) return routed;
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      Paint();
      return 0;
    default:
      return PassOn(message, wParam, lParam);
  }
}

void TWin32PanelView::Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(Handle(), &paint);
  RECT area;
  GetClientRect(Handle(), &area);
  FillRect(dc, &area, Background());
  if (panel_.BevelOuter() != TBevelCut::bvNone) {
    DrawEdge(dc, &area, EdgeOf(panel_.BevelOuter(), true), BF_RECT | BF_ADJUST);
  }
  if (panel_.BevelInner() != TBevelCut::bvNone) {
    DrawEdge(dc, &area, EdgeOf(panel_.BevelInner(), false), BF_RECT | BF_ADJUST);
  }
  const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(Handle(), WM_GETFONT, 0, 0)));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ToColorRef(panel_.Font().Color()));
  std::wstring caption = CaptionWide(panel_.Caption());
  DrawTextW(dc, caption.data(), static_cast<int>(caption.size()), &area,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old);
  EndPaint(Handle(), &paint);
}

TWin32GroupBoxView::TWin32GroupBoxView(TGroupBox& groupBox)
    : TWin32ControlView(groupBox, L"BUTTON", BS_GROUPBOX | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT) {
  MakeWindowIfHosted();
}

void TWin32GroupBoxView::ApplyCaption() {
  TWin32ControlView::ApplyCaption();
  InvalidateRect(Handle(), nullptr, TRUE);
}

LRESULT TWin32GroupBoxView::Intercept(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT routed = 0;
  if (RouteControlMessage(message, wParam, lParam, routed)) return routed;
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      Paint();
      return 0;
    default:
      return PassOn(message, wParam, lParam);
  }
}

// The etched frame from the middle of the caption down, and the caption in the control's font and colours, on the
// control's colour: the same on every system and theme.
void TWin32GroupBoxView::Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(Handle(), &paint);
  RECT area;
  GetClientRect(Handle(), &area);
  FillRect(dc, &area, Background());
  const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(Handle(), WM_GETFONT, 0, 0)));
  const std::wstring caption = CaptionWide(control_.Caption());
  SIZE extent{};
  GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
  RECT frame = area;
  frame.top = extent.cy / 2;
  DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
  if (!caption.empty()) {
    SetTextColor(dc, ToColorRef(control_.Font().Color()));
    SetBkColor(dc, ToColorRef(Color()));
    SetBkMode(dc, OPAQUE);
    ExtTextOutW(dc, ToScreen(CaptionIndent), 0, ETO_OPAQUE, nullptr, caption.c_str(), static_cast<UINT>(caption.size()),
                nullptr);
  }
  SelectObject(dc, old);
  EndPaint(Handle(), &paint);
}

TWin32ButtonView::TWin32ButtonView(TButtonControl& button, DWORD kind)
    : TWin32ControlView(button, L"BUTTON", kind, 0), button_(button) {
  MakeWindowIfHosted();
}

void TWin32ButtonView::WindowMade() { DrawClassic(Handle()); }

void TWin32ButtonView::SetChecked(bool checked) {
  if (Handle()) SendMessageW(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TWin32ButtonView::Notified(WORD code) {
  if (code == BN_CLICKED) button_.NativeClicked();
}

TWin32RadioButtonView::TWin32RadioButtonView(TRadioButton& radio) : TWin32ButtonView(radio, BS_RADIOBUTTON) {}

TWin32CheckBoxView::TWin32CheckBoxView(TCheckBox& check) : TWin32ButtonView(check, BS_CHECKBOX) {}
