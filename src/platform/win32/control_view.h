#pragma once

#include "platform/control.h"
#include "platform/win32/hint_tip.h"
#include "platform/win32/native_view.h"
#include "platform/win32/win32_look.h"

// What every control's window mirrors: its place in the parent's client area, visibility, enabled state, colours,
// font and hint.
class TControlView : public virtual TControlPeer, public TNativeView {
 public:
  TControlView(TControl& control, const wchar_t* windowClass, DWORD style, DWORD extendedStyle, HWND parent);
  ~TControlView() override;

  void SetBounds(int, int, int, int) override;
  void SetCaption(const AnsiString&) override;
  void SetVisible(bool) override;
  void SetEnabled(bool enabled) override;
  void SetColor(TColor) override;
  void SetFont(const TFont&) override;
  void SetHint(const AnsiString&) override;
  void SetShowHint(bool) override;
  HWND Handle() const override { return window_; }
  void Rescale() override;
  // Text in the font's colour on the control's own colour.
  HBRUSH ControlColors(HDC dc) override;

 protected:
  // The parent's window for the controls it holds.
  static HWND HostOf(const TControl& control);

  // Brings the window up to the control's state; each view calls it once its window is complete.
  void Sync();
  void ApplyBounds();
  virtual void ApplyCaption();
  virtual void ApplyLook();
  // Messages of the native window, before its own procedure has them; the default passes them on.
  virtual LRESULT Intercept(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT PassOn(UINT message, WPARAM wParam, LPARAM lParam);
  HBRUSH Background() { return background_.Get(control_.Color()); }
  // The form the control is on, for what the user did.
  TForm* Form() const { return control_.ParentForm(); }

  TControl& control_;

 private:
  static LRESULT CALLBACK Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR view);
  void ApplyHint();
  void ApplyVisible();

  HWND window_;
  TSolidBrush background_;
  TScreenFont font_;
  THintTip hint_;
};
