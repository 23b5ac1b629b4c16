#pragma once

#include <string>

#include "platform/control.h"
#include "platform/win32/hint_tip.h"
#include "platform/win32/native_view.h"
#include "platform/win32/win32_look.h"

// What every control's window mirrors: its place in the parent's client area, visibility, enabled state, colours,
// font and hint. The window is made when its parent's is, at the form's first show, and takes the control's whole
// state from the layer then (TControl::NativeMade): what changes before that reaches no window, so a start pays for
// one window of each control and no more.
class TWin32ControlView : public virtual TControlPeer, public TWin32NativeView {
 public:
  TWin32ControlView(TControl& control, const wchar_t* windowClass, DWORD style, DWORD extendedStyle);
  ~TWin32ControlView() override;

  void SetBounds(int, int, int, int) override;
  void SetCaption(const AnsiString&) override;
  void SetVisible(bool visible) override;
  void SetEnabled(bool enabled) override;
  void SetColor(TColor color) override;
  void SetFont(const TFont&) override;
  void SetHint(const AnsiString&) override;
  void SetShowHint(bool) override;
  HWND Handle() const override { return window_; }
  void Rescale() override;
  // Text in the font's colour on the control's own colour.
  HBRUSH ControlColors(HDC dc) override;

  // Makes the windows of a parent's controls, each with what it holds, once the parent's own window is there.
  static void MakeWindows(const TWinControl& parent);

 protected:
  // A control whose parent has its window already gets its own at once; each view calls it once it is complete.
  void MakeWindowIfHosted();
  void ApplyBounds();
  virtual void ApplyCaption();
  virtual void ApplyLook();
  // The caption as the native window holds it.
  virtual std::wstring WindowText() const;
  // What the kind's new window needs of its own before it takes the state.
  virtual void WindowMade() {}
  // Lies behind every windowed sibling.
  virtual bool LiesBehind() const { return false; }
  // Messages of the native window, before its own procedure has them; the default passes them on.
  virtual LRESULT Intercept(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT PassOn(UINT message, WPARAM wParam, LPARAM lParam);
  HBRUSH Background() { return background_.Get(color_); }
  TColor Color() const { return color_; }
  // The form the control is on, for what the user did.
  TForm* Form() const { return control_.ParentForm(); }

  TControl& control_;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void MakeWindow(HWND host);
  void ApplyHint();
  void ApplyHintLater();

  const wchar_t* windowClass_;
  DWORD style_;
  DWORD extendedStyle_;
  HWND window_ = nullptr;
  // The native class's own procedure, which ours passes the messages on to.
  WNDPROC nativeProcedure_ = nullptr;
  TColor color_ = clBtnFace;
  TSolidBrush background_;
  THintTip hint_;
  bool hintPosted_ = false;
};
