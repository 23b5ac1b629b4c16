#include "platform/win32/control_view.h"

#include "platform/win32/screen_scale.h"

namespace {

// The list box takes WM_APP for its own.
constexpr UINT ApplyHintMessage = WM_APP + 1;

}  // namespace

TControlView::TControlView(TControl& control, const wchar_t* windowClass, DWORD style, DWORD extendedStyle)
    : control_(control), windowClass_(windowClass), style_(style), extendedStyle_(extendedStyle) {}

TControlView::~TControlView() {
  if (!window_) return;
  SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(nativeProcedure_));
  AttachView(window_, nullptr);
  DestroyWindow(window_);
}

// Windows puts a new child behind its siblings: the last control is made first, so that a later one lies in front,
// and the labels after the windowed controls, behind them all.
void TControlView::MakeWindows(const TWinControl& parent) {
  const TNativeView* parentView = ViewOf(&parent);
  HWND host = parentView ? parentView->ChildHost() : nullptr;
  if (!host) return;
  const std::vector<TControl*>& controls = parent.Controls();
  for (const bool behind : {false, true}) {
    for (auto control = controls.rbegin(); control != controls.rend(); ++control) {
      auto* view = dynamic_cast<TControlView*>(ViewOf(*control));
      if (view && !view->window_ && view->LiesBehind() == behind) view->MakeWindow(host);
    }
  }
}

void TControlView::MakeWindowIfHosted() {
  const TNativeView* parent = ViewOf(control_.Parent());
  HWND host = parent ? parent->ChildHost() : nullptr;
  if (!host) return;
  MakeWindow(host);
  // Made after its siblings, it lies in front of them, as a later control does; a label behind them all.
  SetWindowPos(window_, LiesBehind() ? HWND_BOTTOM : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TControlView::MakeWindow(HWND host) {
  const TApplyingChange applying;
  const TScreenRect at = ToScreen(control_.Left(), control_.Top(), control_.Width(), control_.Height());
  const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | style_ | (control_.Visible() ? WS_VISIBLE : 0) |
                      (control_.Enabled() ? 0 : WS_DISABLED);
  window_ = CreateWindowExW(extendedStyle_, windowClass_, WindowText().c_str(), style, at.left, at.top, at.width,
                            at.height, host, nullptr, GetModuleHandleW(nullptr), nullptr);
  AttachView(window_, this);
  // Not the common controls' subclassing: under Wine it looks its data up in the server on every message.
  nativeProcedure_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TControlView::Procedure)));
  SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(ScreenFont(control_.Font())), FALSE);
  // A tooltip is a window of its own, which the first frame can do without.
  if (control_.ShowHint() && !control_.Hint().empty()) PostMessageW(window_, ApplyHintMessage, 0, 0);
  WindowMade();
  if (const auto* parent = dynamic_cast<const TWinControl*>(&control_); parent && ChildHost()) MakeWindows(*parent);
}

// What the native window does while it takes a change is not the user's.
void TControlView::SetBounds(int, int, int, int) {
  if (!window_) return;
  const TApplyingChange applying;
  ApplyBounds();
}

void TControlView::SetCaption(const AnsiString&) {
  if (!window_) return;
  const TApplyingChange applying;
  ApplyCaption();
}

void TControlView::SetVisible(bool) {
  if (!window_) return;
  const TApplyingChange applying;
  ApplyVisible();
}

void TControlView::SetEnabled(bool enabled) {
  if (!window_) return;
  const TApplyingChange applying;
  EnableWindow(window_, enabled);
}

void TControlView::SetColor(TColor) {
  if (!window_) return;
  const TApplyingChange applying;
  ApplyLook();
}

void TControlView::SetFont(const TFont&) {
  if (!window_) return;
  const TApplyingChange applying;
  ApplyLook();
}

void TControlView::SetHint(const AnsiString&) {
  if (!window_) return;
  const TApplyingChange applying;
  ApplyHint();
}

void TControlView::SetShowHint(bool) {
  if (!window_) return;
  const TApplyingChange applying;
  ApplyHint();
}

void TControlView::Rescale() {
  if (!window_) return;
  const TApplyingChange applying;
  ApplyLook();
  ApplyBounds();
}

HBRUSH TControlView::ControlColors(HDC dc) {
  SetTextColor(dc, ToColorRef(control_.Font().Color()));
  SetBkColor(dc, ToColorRef(control_.Color()));
  return Background();
}

void TControlView::ApplyBounds() {
  const TScreenRect at = ToScreen(control_.Left(), control_.Top(), control_.Width(), control_.Height());
  SetWindowPos(window_, nullptr, at.left, at.top, at.width, at.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TControlView::ApplyCaption() { SetWindowTextW(window_, WindowText().c_str()); }

std::wstring TControlView::WindowText() const { return CaptionWide(control_.Caption()); }

void TControlView::ApplyLook() {
  SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(ScreenFont(control_.Font())), TRUE);
  InvalidateRect(window_, nullptr, TRUE);
}

void TControlView::ApplyHint() { hint_.Show(window_, control_.ShowHint() ? CaptionWide(control_.Hint()) : L""); }

// A control without a parent is on no form.
void TControlView::ApplyVisible() {
  ShowWindow(window_, control_.Visible() && control_.Parent() ? SW_SHOWNA : SW_HIDE);
}

LRESULT TControlView::Intercept(UINT message, WPARAM wParam, LPARAM lParam) {
  return PassOn(message, wParam, lParam);
}

LRESULT TControlView::PassOn(UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcW(nativeProcedure_, window_, message, wParam, lParam);
}

LRESULT CALLBACK TControlView::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* view = static_cast<TControlView*>(ViewOfWindow(window));
  if (!view) return DefWindowProcW(window, message, wParam, lParam);
  if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) view->hint_.Relay(window, message, wParam, lParam);
  if (message == ApplyHintMessage) {
    view->ApplyHint();
    return 0;
  }
  return view->Intercept(message, wParam, lParam);
}
