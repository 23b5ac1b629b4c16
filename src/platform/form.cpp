/*
 * Runs a top-level window: its frame arithmetic, its focus and keys, and the contest with the
 * window manager over its place. A change to a visible form, or its showing, starts a settling
 * period on a timer; moves reported meanwhile are answered by placing the window again, and the
 * last tick accepts where it rests or corrects its size. Clicks and keys arrive from the backend,
 * run guarded, and reach the control through FocusControl and the control's own overrides.
 */
#include "platform/form.h"

#include <algorithm>
#include <limits>

#include "platform/exception.h"
#include "platform/focus_order.h"
#include "platform/menus.h"
#include "platform/runtime.h"

TForm::TForm(TComponent* owner, AnsiString name) : TWinControl(owner, std::move(name)) {
  // A control starts out visible; without this, Show would find nothing to change and return. It
  // comes before the peer is made, so no settling starts.
  SetVisible(false);
  settling_.SetInterval(SettleTickMs);
  settling_.OnTimer = [this](TObject*) { SettleTick(); };
  peer_ = MakeControlPeer(*this);
}

// The owned components go while the form's own members still exist; the base destructor would
// destroy them only after those are gone.
TForm::~TForm() { DestroyComponents(); }

namespace {

// Callers add and subtract in long long, where two ints cannot overflow, and cut the result back
// here: a width at the int's minimum less a frame of 8 stays at that minimum.
int Clamped(long long value) {
  return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

TRect TForm::MenuBarBounds() const {
  // With bsSingle the border is 8 / 2 = 4, so a form at 100, 50 has its bar at 104, 50 + 32 - 4 =
  // 78.
  const int border = FrameWidth(borderStyle_) / 2;
  return {Clamped(static_cast<long long>(Left()) + border),
          Clamped(static_cast<long long>(Top()) + FrameHeight(borderStyle_) - border), ClientWidth(), MenuBarHeight};
}

int TForm::ClientWidth() const { return Clamped(static_cast<long long>(Width()) - FrameWidth(borderStyle_)); }

void TForm::SetClientWidth(int width) { SetWidth(Clamped(static_cast<long long>(width) + FrameWidth(borderStyle_))); }

void TForm::SetClientHeight(int height) {
  // With bsSingle and a menu, a client height of 200 gives 200 + 32 + 20 = 252. The menu counts
  // only if it is set before this call, as SetMenu does not resize the form.
  SetHeight(Clamped(static_cast<long long>(height) + FrameHeight(borderStyle_) + (menu_ ? MenuBarHeight : 0)));
}

int TForm::InnerWidth() const { return std::max(1, ClientWidth()); }

int TForm::InnerHeight() const {
  return std::max(1, Clamped(static_cast<long long>(Height()) - FrameHeight(borderStyle_)));
}

void TForm::SetVisible(bool visible) {
  if (visible && !Visible() && peer_) BeginSettling();
  TWinControl::SetVisible(visible);
}

void TForm::SetBounds(int left, int top, int width, int height) {
  const bool changed = left != Left() || top != Top() || width != Width() || height != Height();
  if (changed && Visible()) BeginSettling();
  TWinControl::SetBounds(left, top, width, height);
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
  if (style == borderStyle_) return;
  if (Visible()) BeginSettling();
  // The outer size stays as it is, so the client area changes: 308 wide is 300 inside bsSingle and
  // 308 without a frame.
  borderStyle_ = style;
  if (peer_) Tell([&] { peer_->SetBorderStyle(borderStyle_); });
}

void TForm::SetFormStyle(TFormStyle style) {
  if (style == formStyle_) return;
  if (Visible()) BeginSettling();
  formStyle_ = style;
  if (peer_) Tell([&] { peer_->SetFormStyle(formStyle_); });
}

void TForm::ComeToFront(const TFrontCall& call) {
  if (Visible() && peer_) peer_->ComeToFront(call);
}

void TForm::Close() { TRuntime::Terminate(); }

void TForm::FocusControl(TWinControl* control) {
  if (control == activeControl_) return;
  // Set before OnEnter runs, so a handler that asks for the active control, or moves the focus on,
  // finds the new state. A null control clears the focus and runs no handler.
  activeControl_ = control;
  if (peer_) Tell([&] { peer_->SetActiveControl(activeControl_); });
  if (control && control->OnEnter) control->OnEnter(control);
}

void TForm::FocusFirst() { FocusControl(NextTabStop(*this, nullptr, false)); }

void TForm::UserClicked(TWinControl& control) {
  TRuntime::Guarded([&] { ClickControl(control); });
}

void TForm::ClickControl(TWinControl& control) {
  if (control.CanFocus()) control.UserClick();
}

bool TForm::UserKeyPressed(TKey key, TKeyState state) {
  if (state.control || state.alt || state.meta) return false;
  // A list selects on each repeat by itself; a button takes a held Space as one press.
  if (key == TKey::Space && state.repeat) return false;
  // Stays false if an error escapes the dispatch, so the native control then gets the key.
  bool handled = false;
  TRuntime::Guarded([&] {
    handled = key == TKey::F10 ? GiveMenuBarTheKeyboard(state.shift) : MoveFocus(key, state.shift);
  });
  return handled;
}

// F10 alone; Shift+F10 would be a context menu, which the window has none of.
bool TForm::GiveMenuBarTheKeyboard(bool shift) {
  if (shift || !menu_) return false;
  menu_->EnterKeyboardMode();
  return true;
}

bool TForm::MoveFocus(TKey key, bool shift) {
  if (key == TKey::Tab) {
    EnterByKeyboard(NextTabStop(*this, activeControl_, shift));
    // Tab counts as handled even when there is no tab stop to go to.
    return true;
  }
  if (!activeControl_ || !activeControl_->TakesArrowKeys()) return false;
  if (key == TKey::Space) {
    ClickControl(*activeControl_);
  } else {
    // Only the arrows are left here: Left and Up go backward, Right and Down forward.
    EnterByKeyboard(NextInGroup(*activeControl_, key == TKey::Left || key == TKey::Up));
  }
  return true;
}

void TForm::EnterByKeyboard(TWinControl* control) {
  if (!control) return;
  FocusControl(control);
  control->EnteredByKeyboard();
}

// Started before the peer applies the change, so what the change itself brings about is part of the settling.
void TForm::BeginSettling() {
  placeAttemptsLeft_ = PlaceAttempts;
  // 400 / 40 = 10 ticks. A further change during the settling refills both counters.
  settleTicksLeft_ = SettleMs / SettleTickMs;
  try {
    settling_.SetEnabled(true);
  } catch (const EOutOfResources&) {
    // Without a timer the window never settles: every move is the user's.
  }
}

bool TForm::Settling() const { return settling_.Enabled(); }

void TForm::WindowMoved(const TWindowPlace& at) {
  if (Telling()) return;
  if (!Settling()) {
    // The size is left alone: after the settling only the position follows the user.
    if (at.left != Left() || at.top != Top()) AcceptBounds(at.left, at.top, Width(), Height());
    return;
  }
  KeepPlace();
  // The wait starts over after a reported move, but the placement attempts are not refilled, so
  // the form cannot fight the window manager without end.
  settleTicksLeft_ = SettleMs / SettleTickMs;
}

// A new frame can move the window without any report, so the place is also checked on each tick.
void TForm::KeepPlace() {
  const std::optional<TWindowPlace> at = peer_->Placement();
  // Nothing to do without a known placement, when the window is where it belongs, or once the
  // three attempts are spent.
  if (!at || *at == TWindowPlace{Left(), Top(), Width(), Height()} || placeAttemptsLeft_ == 0) return;
  --placeAttemptsLeft_;
  Tell([&] { peer_->PlaceAgain(); });
}

void TForm::SettleTick() {
  KeepPlace();
  if (--settleTicksLeft_ > 0) return;
  // Stopped before the final look, so later moves count as the user's.
  settling_.SetEnabled(false);
  const std::optional<TWindowPlace> at = peer_->Placement();
  if (!at) return;
  if (at->width != Width() || at->height != Height()) {
    // This last correction does not depend on the attempts left. Tell makes WindowMoved ignore
    // what it reports.
    Tell([&] { peer_->PlaceAgain(); });
  } else {
    AcceptBounds(at->left, at->top, Width(), Height());
  }
}

namespace {

void SendEveryState(const TWinControl& parent) {
  for (TControl* control : parent.Controls()) {
    // A parent gets its state before the controls on it. The form itself is not sent, as the walk
    // starts with its children.
    control->NativeMade();
    if (const auto* windowed = dynamic_cast<const TWinControl*>(control)) SendEveryState(*windowed);
  }
}

}  // namespace

void TForm::NativeWindowShown() { SendEveryState(*this); }

void TForm::UserCloseRequested() {
  TRuntime::Guarded([&] { Close(); });
}

void TForm::DoCreate() {
  if (OnCreate) TRuntime::Guarded([&] { OnCreate(this); });
}

void TForm::DoDestroy() {
  if (destroyed_) return;
  // Marked before the handler runs, so neither a nested call nor one after a failed handler runs
  // OnDestroy twice.
  destroyed_ = true;
  if (OnDestroy) TRuntime::Guarded([&] { OnDestroy(this); });
}
