#include "platform/win32/control_view.h"

#include <commctrl.h>

#include "platform/win32/screen_scale.h"

TControlView::TControlView(TControl& control, const wchar_t* windowClass, DWORD style, DWORD extendedStyle,
                           HWND parent)
    : control_(control),
      window_(CreateWindowExW(extendedStyle, windowClass, L"", WS_CHILD | WS_CLIPSIBLINGS | style, 0, 0, 0, 0,
                              parent ? parent : HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr)) {
  AttachView(window_, this);
  SetWindowSubclass(window_, Subclass, 0, reinterpret_cast<DWORD_PTR>(this));
  // Windows puts a new child behind its siblings; in the design a later one lies in front.
  SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

TControlView::~TControlView() {
  RemoveWindowSubclass(window_, Subclass, 0);
  AttachView(window_, nullptr);
  DestroyWindow(window_);
}

HWND TControlView::HostOf(const TControl& control) {
  const TNativeView* parent = ViewOf(control.Parent());
  return parent ? parent->ChildHost() : nullptr;
}

void TControlView::Sync() {
  const TApplyingChange applying;
  ApplyCaption();
  ApplyLook();
  ApplyBounds();
  ApplyHint();
  EnableWindow(window_, control_.Enabled());
  ApplyVisible();
}

// What the native window does while it takes a change is not the user's.
void TControlView::SetBounds(int, int, int, int) {
  const TApplyingChange applying;
  ApplyBounds();
}

void TControlView::SetCaption(const AnsiString&) {
  const TApplyingChange applying;
  ApplyCaption();
}

void TControlView::SetVisible(bool) {
  const TApplyingChange applying;
  ApplyVisible();
}

void TControlView::SetEnabled(bool enabled) {
  const TApplyingChange applying;
  EnableWindow(window_, enabled);
}

void TControlView::SetColor(TColor) {
  const TApplyingChange applying;
  ApplyLook();
}

void TControlView::SetFont(const TFont&) {
  const TApplyingChange applying;
  ApplyLook();
}

void TControlView::SetHint(const AnsiString&) {
  const TApplyingChange applying;
  ApplyHint();
}

void TControlView::SetShowHint(bool) {
  const TApplyingChange applying;
  ApplyHint();
}

void TControlView::Rescale() {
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

void TControlView::ApplyCaption() { SetWindowTextW(window_, CaptionWide(control_.Caption()).c_str()); }

void TControlView::ApplyLook() {
  SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Make(control_.Font())), TRUE);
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
  return DefSubclassProc(window_, message, wParam, lParam);
}

LRESULT CALLBACK TControlView::Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                        DWORD_PTR view) {
  if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(window, Subclass, 0);
    return DefSubclassProc(window, message, wParam, lParam);
  }
  return reinterpret_cast<TControlView*>(view)->Intercept(message, wParam, lParam);
}
