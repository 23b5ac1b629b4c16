#include "platform/win32/control_view.h"

#include "platform/win32/private_messages.h"
#include "platform/win32/screen_scale.h"
#include "platform/win32/window_refused.h"

TWin32ControlView::TWin32ControlView(TControl& control, const wchar_t* windowClass, DWORD style, DWORD extendedStyle)
    : control_(control), windowClass_(windowClass), style_(style), extendedStyle_(extendedStyle) {}

TWin32ControlView::~TWin32ControlView() {
  if (!window_) return;
  SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(nativeProcedure_));
  AttachView(window_, nullptr);
  DestroyWindow(window_);
}

// Windows puts a new child behind its siblings: the last control is made first, so that a later one lies in front,
// and the labels after the windowed controls, behind them all.
void TWin32ControlView::MakeWindows(const TWinControl& parent) {
  const TWin32NativeView* parentView = ViewOf(&parent);
  HWND host = parentView ? parentView->ChildHost() : nullptr;
  if (!host) return;
  const std::vector<TControl*>& controls = parent.Controls();
  for (const bool behind : {false, true}) {
    for (auto control = controls.rbegin(); control != controls.rend(); ++control) {
      auto* view = dynamic_cast<TWin32ControlView*>(ViewOf(*control));
      if (view && !view->window_ && view->LiesBehind() == behind) view->MakeWindow(host);
    }
  }
}

void TWin32ControlView::MakeWindowIfHosted() {
  const TWin32NativeView* parent = ViewOf(control_.Parent());
  HWND host = parent ? parent->ChildHost() : nullptr;
  if (!host) return;
  MakeWindow(host);
  // Made after its siblings, it lies in front of them, as a later control does; a label behind them all.
  SetWindowPos(window_, LiesBehind() ? HWND_BOTTOM : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Made hidden and empty: the layer sends the whole state next, which shows it.
void TWin32ControlView::MakeWindow(HWND host) {
  window_ = CreateWindowExW(extendedStyle_, windowClass_, L"", WS_CHILD | WS_CLIPSIBLINGS | style_, 0, 0, 0, 0, host,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!window_) EndForWindowRefused();
  AttachView(window_, this);
  // Not the common controls' subclassing: under Wine it looks its data up in the server on every message.
  nativeProcedure_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TWin32ControlView::Procedure)));
  WindowMade();
  control_.NativeMade();
  if (const auto* parent = dynamic_cast<const TWinControl*>(&control_); parent && ChildHost()) MakeWindows(*parent);
}

void TWin32ControlView::SetBounds(int, int, int, int) {
  if (window_) ApplyBounds();
}

void TWin32ControlView::SetCaption(const AnsiString&) {
  if (window_) ApplyCaption();
}

void TWin32ControlView::SetVisible(bool visible) {
  if (window_) ShowWindow(window_, visible ? SW_SHOWNA : SW_HIDE);
}

void TWin32ControlView::SetEnabled(bool enabled) {
  if (window_) EnableWindow(window_, enabled);
}

void TWin32ControlView::SetColor(TColor color) {
  color_ = color;
  if (window_) InvalidateRect(window_, nullptr, TRUE);
}

void TWin32ControlView::SetFont(const TFont&) {
  if (window_) ApplyLook();
}

void TWin32ControlView::SetHint(const AnsiString&) { ApplyHintLater(); }

void TWin32ControlView::SetShowHint(bool) { ApplyHintLater(); }

// The place and the font at the new scale; a label keeps the width the layer measured, as a caption's new width
// would move it past its text's scaled one.
void TWin32ControlView::Rescale() {
  if (!window_) return;
  ApplyLook();
  ApplyBounds();
}

HBRUSH TWin32ControlView::ControlColors(HDC dc) {
  SetTextColor(dc, ToColorRef(control_.Font().Color()));
  SetBkColor(dc, ToColorRef(color_));
  return Background();
}

void TWin32ControlView::ApplyBounds() {
  const TScreenRect at = ToScreen(control_.Left(), control_.Top(), control_.Width(), control_.Height());
  SetWindowPos(window_, nullptr, at.left, at.top, at.width, at.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWin32ControlView::ApplyCaption() { SetWindowTextW(window_, WindowText().c_str()); }

std::wstring TWin32ControlView::WindowText() const { return CaptionWide(control_.Caption()); }

void TWin32ControlView::ApplyLook() {
  SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(ScreenFont(control_.Font())), TRUE);
  InvalidateRect(window_, nullptr, TRUE);
}

void TWin32ControlView::ApplyHint() {
  hintPosted_ = false;
  hint_.Show(window_, control_.ShowHint() ? CaptionWide(control_.Hint()) : L"");
}

// A tooltip is a window of its own, which the first frame can do without; the hint and its switch come together.
void TWin32ControlView::ApplyHintLater() {
  if (!window_ || hintPosted_) return;
  hintPosted_ = true;
  PostMessageW(window_, ApplyHintMessage, 0, 0);
}

LRESULT TWin32ControlView::Intercept(UINT message, WPARAM wParam, LPARAM lParam) {
  return PassOn(message, wParam, lParam);
}

LRESULT TWin32ControlView::PassOn(UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcW(nativeProcedure_, window_, message, wParam, lParam);
}

LRESULT CALLBACK TWin32ControlView::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* view = static_cast<TWin32ControlView*>(ViewOfWindow(window));
  if (!view) return DefWindowProcW(window, message, wParam, lParam);
  if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) view->hint_.Relay(window, message, wParam, lParam);
  if (message == ApplyHintMessage) {
    view->ApplyHint();
    return 0;
  }
  return view->Intercept(message, wParam, lParam);
}
