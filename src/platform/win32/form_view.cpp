#include "platform/win32/form_view.h"

#include "platform/application.h"
#include "platform/win32/menu_views.h"

namespace {

// How long a shown or newly framed window takes to come to rest; no drag by the user comes this soon.
constexpr UINT SettleMs = 400;
constexpr UINT_PTR SettledTimer = 1;
// A window manager that still moves the window after this many placements has the last word.
constexpr int PlaceAttempts = 3;
constexpr UINT PutBack = WM_APP;

}  // namespace

TFormView::TFormView(TForm& form)
    : form_(form),
      window_(CreateWindowExW(0, WindowClass(), L"", Style(), form.Left(), form.Top(), form.Width(), form.Height(),
                              nullptr, nullptr, GetModuleHandleW(nullptr), nullptr)) {
  AttachView(window_, this);
  SetWindowTextW(window_, CaptionWide(form.Caption()).c_str());
  ApplyStacking();
}

TFormView::~TFormView() {
  AttachView(window_, nullptr);
  DestroyWindow(window_);
}

const wchar_t* TFormView::WindowClass() {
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
    windowClass.lpszClassName = L"RunetabForm";
    return RegisterClassExW(&windowClass);
  }();
  return MAKEINTATOM(atom);
}

// What the window does while it takes a change is not the user's.
void TFormView::SetBounds(int, int, int, int) {
  const TApplyingChange applying;
  ApplyBounds();
}

void TFormView::SetCaption(const AnsiString& caption) {
  const TApplyingChange applying;
  SetWindowTextW(window_, CaptionWide(caption).c_str());
}

void TFormView::SetVisible(bool) {
  const TApplyingChange applying;
  ApplyVisible();
}

void TFormView::SetEnabled(bool enabled) {
  const TApplyingChange applying;
  EnableWindow(window_, enabled);
}

void TFormView::SetBorderStyle(TFormBorderStyle) {
  const TApplyingChange applying;
  ApplyFrame();
}

void TFormView::SetFormStyle(TFormStyle) {
  const TApplyingChange applying;
  ApplyStacking();
}

void TFormView::SetActiveControl(TWinControl* control) {
  const TApplyingChange applying;
  const TNativeView* view = ViewOf(control);
  HWND target = view && view->Handle() ? view->Handle() : window_;
  if (IsWindowVisible(window_) && GetActiveWindow() == window_) SetFocus(target);
}

void TFormView::AttachMenu(HMENU bar) {
  const TApplyingChange applying;
  SetMenu(window_, bar);
  // The outer size is the form's; the menu bar takes its height from the client area.
  ApplyBounds();
}

DWORD TFormView::Style() const {
  const DWORD frame = form_.BorderStyle() == bsNone ? WS_POPUP : WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  return frame | WS_CLIPCHILDREN | (form_.Visible() ? WS_VISIBLE : 0);
}

void TFormView::ApplyBounds() {
  SetWindowPos(window_, nullptr, form_.Left(), form_.Top(), form_.Width(), form_.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

// The existing window takes its new frame: it keeps its place, its size, its activation and all its controls.
void TFormView::ApplyFrame() {
  SetWindowLongPtrW(window_, GWL_STYLE, static_cast<LONG_PTR>(Style()));
  if (IsWindowVisible(window_)) BeginSettling();
  SetWindowPos(window_, nullptr, form_.Left(), form_.Top(), form_.Width(), form_.Height(),
               SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TFormView::ApplyStacking() {
  SetWindowPos(window_, form_.FormStyle() == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TFormView::ApplyVisible() {
  if (!form_.Visible()) {
    ShowWindow(window_, SW_HIDE);
    return;
  }
  BeginSettling();
  ShowWindow(window_, shown_ ? SW_SHOW : SW_SHOWNORMAL);
  if (!shown_) SetForegroundWindow(window_);
  shown_ = true;
  // A window's place in the stacking counts from its showing on.
  ApplyStacking();
}

// Only a move that the form did not ask for is the user's (a drag of the caption bar). While the window settles
// after it is shown or framed anew, a window manager under Wine may still move or size it as it was before; it is put
// back.
void TFormView::Moved(const WINDOWPOS& position) {
  if (TApplyingChange::Active() || !IsWindowVisible(window_)) return;
  const bool moved = !(position.flags & SWP_NOMOVE) && (position.x != form_.Left() || position.y != form_.Top());
  const bool sized =
      !(position.flags & SWP_NOSIZE) && (position.cx != form_.Width() || position.cy != form_.Height());
  if (settling_ && (moved || sized) && placeAttemptsLeft_ > 0) {
    --placeAttemptsLeft_;
    PostMessageW(window_, PutBack, 0, 0);
    return;
  }
  if (!settling_ && moved) form_.UserMoved(position.x, position.y);
}

void TFormView::BeginSettling() {
  settling_ = true;
  placeAttemptsLeft_ = PlaceAttempts;
  SetTimer(window_, SettledTimer, SettleMs, nullptr);
}

// Where the window rests once it has settled is the user's doing or the window manager's last word.
void TFormView::Settled() {
  KillTimer(window_, SettledTimer);
  settling_ = false;
  RECT at;
  GetWindowRect(window_, &at);
  if (!IsWindowVisible(window_)) return;
  // The user cannot size the window: a size of its own is the window manager's, and so is the place that came with it.
  if (at.right - at.left != form_.Width() || at.bottom - at.top != form_.Height()) {
    PlaceAgain();
  } else if (at.left != form_.Left() || at.top != form_.Top()) {
    form_.UserMoved(at.left, at.top);
  }
}

void TFormView::PlaceAgain() {
  const TApplyingChange applying;
  SetWindowPos(window_, nullptr, form_.Left(), form_.Top(), form_.Width(), form_.Height(),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// The session ends as soon as this message is answered, so the orderly way out runs now: the forms are destroyed,
// which saves the settings (nobody answers a box any more), and the process ends.
void TFormView::EndSession() {
  Application->TerminateFromOutside();
  Application->DestroyForms();
  ExitProcess(0);
}

LRESULT CALLBACK TFormView::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (auto* view = dynamic_cast<TFormView*>(ViewOfWindow(window))) return view->Receive(message, wParam, lParam);
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT TFormView::Receive(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT routed = 0;
  if (RouteControlMessage(message, wParam, lParam, routed)) return routed;
  switch (message) {
    case WM_COMMAND:
      if (lParam == 0 && HIWORD(wParam) == 0) {
        if (TMenuItemView* item = TMenuItemView::Find(LOWORD(wParam))) item->Picked();
        return 0;
      }
      break;
    case WM_ERASEBKGND: {
      RECT area;
      GetClientRect(window_, &area);
      FillRect(reinterpret_cast<HDC>(wParam), &area, background_.Get(form_.Color()));
      return 1;
    }
    case WM_CLOSE:
      form_.UserCloseRequested();
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      if (wParam) EndSession();
      return 0;
    case WM_WINDOWPOSCHANGED:
      Moved(*reinterpret_cast<const WINDOWPOS*>(lParam));
      break;
    case WM_TIMER:
      if (wParam == SettledTimer) {
        Settled();
        return 0;
      }
      break;
    case PutBack:
      PlaceAgain();
      return 0;
    case WM_SETFOCUS:
      if (const TNativeView* view = ViewOf(form_.ActiveControl()); view && view->Handle()) SetFocus(view->Handle());
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}
