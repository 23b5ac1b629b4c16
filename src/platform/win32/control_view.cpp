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

void TWin32ControlView::MakeWindow(HWND host) {
  const TApplyingChange applying;
  const TScreenRect at = ToScreen(control_.Left(), control_.Top(), control_.Width(), control_.Height());
  const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | style_ | (control_.Visible() ? WS_VISIBLE : 0) |
                      (control_.Enabled() ? 0 : WS_DISABLED);
  window_ = CreateWindowExW(extendedStyle_, windowClass_, WindowText().c_str(), style, at.left, at.top, at.width,
                            at.height, host, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!window_) EndForWindowRefused();
  AttachView(window_, this);
  // Not the common controls' subclassing: under Wine it looks its data up in the server on every message.
  nativeProcedure_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TWin32ControlView::Procedure)));
  SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(ScreenFont(control_.Font())), FALSE);
  // A tooltip is a window of its own, which the first frame can do without.
  if (control_.ShowHint() && !control_.Hint().empty()) PostMessageW(window_, ApplyHintMessage, 0, 0);
  WindowMade();
  if (const auto* parent = dynamic_cast<const TWinControl*>(&control_); parent && ChildHost()) MakeWindows(*parent);
}

// What the native window does while it takes a change is not the user's.
void TWin32ControlView::SetBounds(int, int, int, int) {
  if (!window_) return;
  const TApplyingChange applying;
  ApplyBounds();
}

void TWin32ControlView::SetCaption(const AnsiString&) {
  if (!window_) return;
  const TApplyingChange applying;
  ApplyCaption();
}

void TWin32ControlView::SetVisible(bool) {
  if (!window_) return;
  const TApplyingChange applying;
  ApplyVisible();
}

void TWin32ControlView::SetEnabled(bool enabled) {
  if (!window_) return;
  const TApplyingChange applying;
  EnableWindow(window_, enabled);
}

void TWin32ControlView::SetColor(TColor) {
  if (!window_) return;
  const TApplyingChange applying;
  ApplyLook();
}

void TWin32ControlView::SetFont(const TFont&) {
  if (!window_) return;
  const TApplyingChange applying;
  ApplyLook();
}

void TWin32ControlView::SetHint(const AnsiString&) {
  if (!window_) return;
  const TApplyingChange applying;
  ApplyHint();
}

void TWin32ControlView::SetShowHint(bool) {
  if (!window_) return;
  const TApplyingChange applying;
  ApplyHint();
}

void TWin32ControlView::Rescale() {
  if (!window_) return;
  const TApplyingChange applying;
  ApplyLook();
  ApplyBounds();
}

HBRUSH TWin32ControlView::ControlColors(HDC dc) {
  SetTextColor(dc, ToColorRef(control_.Font().Color()));
  SetBkColor(dc, ToColorRef(control_.Color()));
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

void TWin32ControlView::ApplyHint() { hint_.Show(window_, control_.ShowHint() ? CaptionWide(control_.Hint()) : L""); }

// A control without a parent is on no form.
void TWin32ControlView::ApplyVisible() {
  ShowWindow(window_, control_.Visible() && control_.Parent() ? SW_SHOWNA : SW_HIDE);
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
