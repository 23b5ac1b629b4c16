#include "platform/win32/form_view.h"

#include "platform/os/running_copy_win32.h"
#include "platform/runtime.h"
#include "platform/win32/control_view.h"
#include "platform/win32/list_box_view.h"
#include "platform/win32/menu_views.h"
#include "platform/win32/private_messages.h"
#include "platform/win32/screen_scale.h"
#include "platform/win32/window_refused.h"

TWin32FormView::TWin32FormView(TForm& form) : form_(form) {}

TWin32FormView::~TWin32FormView() {
  if (!window_) return;
  AttachView(window_, nullptr);
  DestroyWindow(window_);
}

// Hidden until it is shown, for the first show to draw it whole.
void TWin32FormView::MakeWindow() {
  const TScreenRect at = Placed();
  window_ = CreateWindowExW(form_.FormStyle() == fsStayOnTop ? WS_EX_TOPMOST : 0, WindowClass(),
                            CaptionWide(form_.Caption()).c_str(), Style() & ~WS_VISIBLE, at.left, at.top, at.width,
                            at.height, nullptr, menu_, GetModuleHandleW(nullptr), nullptr);
  if (!window_) EndForWindowRefused();
  AttachView(window_, this);
  TWin32ControlView::MakeWindows(form_);
}

const wchar_t* TWin32FormView::WindowClass() {
  static const ATOM atom = [] {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, L"MAINICON");
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                        GetSystemMetrics(SM_CYSMICON), 0));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kFormWindowClass;
    return RegisterClassExW(&windowClass);
  }();
  return MAKEINTATOM(atom);
}

void TWin32FormView::SetBounds(int, int, int, int) {
  if (!window_) return;
  ApplyBounds();
}

void TWin32FormView::SetCaption(const AnsiString& caption) {
  if (!window_) return;
  SetWindowTextW(window_, CaptionWide(caption).c_str());
}

void TWin32FormView::SetVisible(bool) {
  ApplyVisible();
}

void TWin32FormView::SetEnabled(bool enabled) {
  if (!window_) return;
  EnableWindow(window_, enabled);
}

void TWin32FormView::SetBorderStyle(TFormBorderStyle) {
  if (!window_) return;
  ApplyFrame();
}

void TWin32FormView::SetFormStyle(TFormStyle) {
  if (!window_) return;
  ApplyStacking();
}

void TWin32FormView::SetColor(TColor) {
  if (window_) InvalidateRect(window_, nullptr, TRUE);
}

void TWin32FormView::SetActiveControl(TWinControl* control) {
  const TWin32NativeView* view = ViewOf(control);
  HWND target = view && view->Handle() ? view->Handle() : window_;
  if (IsWindowVisible(window_) && GetActiveWindow() == window_) SetFocus(target);
}

void TWin32FormView::AttachMenu(HMENU bar) {
  menu_ = bar;
  if (!window_) return;
  SetMenu(window_, bar);
  // The outer size is the form's; the menu bar takes its height from the client area.
  ApplyBounds();
}

void TWin32FormView::DetachMenu(HMENU bar) {
  if (menu_ != bar) return;
  menu_ = nullptr;
  if (window_ && GetMenu(window_) == bar) SetMenu(window_, nullptr);
}

DWORD TWin32FormView::Style() const {
  const DWORD frame = form_.BorderStyle() == bsNone ? WS_POPUP : WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  return frame | WS_CLIPCHILDREN | (form_.Visible() ? WS_VISIBLE : 0);
}

TScreenRect TWin32FormView::Placed() const {
  return ToScreen(form_.Left(), form_.Top(), form_.Width(), form_.Height());
}

void TWin32FormView::ApplyBounds() {
  const TScreenRect at = Placed();
  SetWindowPos(window_, nullptr, at.left, at.top, at.width, at.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The existing window takes its new frame: it keeps its place, its size, its activation and all its controls.
void TWin32FormView::ApplyFrame() {
  SetWindowLongPtrW(window_, GWL_STYLE, static_cast<LONG_PTR>(Style()));
  const TScreenRect at = Placed();
  SetWindowPos(window_, nullptr, at.left, at.top, at.width, at.height,
               SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWin32FormView::ApplyStacking() {
  SetWindowPos(window_, form_.FormStyle() == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TWin32FormView::ApplyVisible() {
  if (!form_.Visible()) {
    if (window_) ShowWindow(window_, SW_HIDE);
    return;
  }
  if (!window_) MakeWindow();
  // Whole when it first shows, and drawn at once: the list's rows in the same frame as the rest.
  TWin32ListBoxView::AddAllPendingRows();
  ShowWindow(window_, shown_ ? SW_SHOW : SW_SHOWNORMAL);
  RedrawWindow(window_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  if (!shown_) SetForegroundWindow(window_);
  shown_ = true;
  // A window's place in the stacking counts from its showing on.
  ApplyStacking();
}

// Every move or size goes to the form, which tells the user's (a drag of the caption bar) from the window manager's
// (under Wine, one that moves or sizes the window as it was before) and from the layer's own.
void TWin32FormView::Moved(const WINDOWPOS& position) {
  if (position.flags & SWP_NOMOVE && position.flags & SWP_NOSIZE) return;
  if (const std::optional<TWindowPlace> at = Placement()) form_.WindowMoved(*at);
}

// In the design's units. A minimised window's place (-32000) is no place on the screen: its place is the one it
// comes back to, which the system keeps in work area coordinates.
std::optional<TWindowPlace> TWin32FormView::Placement() {
  if (!IsWindowVisible(window_) || putBackPosted_) return std::nullopt;
  RECT at;
  GetWindowRect(window_, &at);
  if (IsIconic(window_)) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (!GetWindowPlacement(window_, &placement) ||
        !GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor)) {
      return std::nullopt;
    }
    at = placement.rcNormalPosition;
    OffsetRect(&at, monitor.rcWork.left - monitor.rcMonitor.left, monitor.rcWork.top - monitor.rcMonitor.top);
  }
  return TWindowPlace{ToDesign(at.left), ToDesign(at.top), ToDesign(at.right - at.left), ToDesign(at.bottom - at.top)};
}

// Not while the window system is still telling of the move that this answers.
void TWin32FormView::PlaceAgain() {
  if (!window_) return;
  putBackPosted_ = true;
  PostMessageW(window_, PutBackMessage, 0, 0);
}

void TWin32FormView::PutBack() {
  putBackPosted_ = false;
  const TScreenRect at = Placed();
  SetWindowPos(window_, nullptr, at.left, at.top, at.width, at.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// On a monitor of another density every control follows, and the window goes where the system suggests, which the
// form hears of as any move it did not make.
void TWin32FormView::DpiChanged(int dpi, const RECT& suggested) {
  SetScreenDpi(dpi);
  EnumChildWindows(
      window_,
      [](HWND child, LPARAM) {
        if (TWin32NativeView* view = ViewOfWindow(child)) view->Rescale();
        return TRUE;
      },
      0);
  const TScreenRect at = Placed();
  SetWindowPos(window_, nullptr, suggested.left, suggested.top, at.width, at.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK TWin32FormView::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (auto* view = dynamic_cast<TWin32FormView*>(ViewOfWindow(window))) return view->Receive(message, wParam, lParam);
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT TWin32FormView::Receive(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT routed = 0;
  if (RouteControlMessage(message, wParam, lParam, routed)) return routed;
  switch (message) {
    case WM_COMMAND:
      if (lParam == 0 && HIWORD(wParam) == 0) {
        if (TWin32MenuItemView* item = TWin32MenuItemView::Find(LOWORD(wParam))) item->Picked();
        return 0;
      }
      break;
    case WM_ERASEBKGND: {
      RECT area;
      GetClientRect(window_, &area);
      FillRect(reinterpret_cast<HDC>(wParam), &area, background_.Get(form_.ShownColor()));
      return 1;
    }
    case WM_CLOSE:
      form_.UserCloseRequested();
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    // The session ends as soon as this is answered.
    case WM_ENDSESSION:
      if (wParam) TRuntime::SessionEnding();
      return 0;
    case WM_WINDOWPOSCHANGED:
      Moved(*reinterpret_cast<const WINDOWPOS*>(lParam));
      break;
    case WM_DPICHANGED:
      DpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case PutBackMessage:
      PutBack();
      return 0;
    case WM_SETFOCUS:
      if (const TWin32NativeView* view = ViewOf(form_.ActiveControl()); view && view->Handle()) SetFocus(view->Handle());
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}
