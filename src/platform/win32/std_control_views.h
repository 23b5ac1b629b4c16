#pragma once

#include "platform/std_controls.h"
#include "platform/win32/control_view.h"

// Text on the parent's own colour, behind the windowed controls.
class TWin32LabelView final : public TWin32ControlView, public TLabelPeer {
 public:
  explicit TWin32LabelView(TLabel& label);
  // The Win32 backend leaves the names that screen readers hear to the system.
  void SetFocusControl(TWinControl*) override {}
  void SetCaption(const AnsiString& caption) override;
  int TextWidth(const AnsiString& text, const TFont& font) override;
  HBRUSH ControlColors(HDC dc) override;

 protected:
  bool LiesBehind() const override { return true; }
};

// Its lowered or raised bevels and its caption, on the colour it is given.
class TWin32PanelView final : public TWin32ControlView, public TPanelPeer {
 public:
  explicit TWin32PanelView(TPanel& panel);
  void SetBevels(TBevelCut, TBevelCut) override;
  HWND ChildHost() const override { return Handle(); }

  // The window class of panels, registered once per process.
  static const wchar_t* WindowClass();

 protected:
  LRESULT Intercept(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint();

  TPanel& panel_;
};

// A group box drawn by itself: the system's, themed or not, may draw its caption in colours other than the control's.
class TWin32GroupBoxView final : public TWin32ControlView, public TGroupBoxPeer {
 public:
  explicit TWin32GroupBoxView(TGroupBox& groupBox);
  HWND ChildHost() const override { return Handle(); }

 protected:
  void ApplyCaption() override;
  std::wstring WindowText() const override { return LiteralMnemonicWide(control_.Caption()); }
  LRESULT Intercept(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint();
};

// A radio button or check box that never checks itself: a click is the user's, reported to the form, and the check
// mark follows the control.
class TWin32ButtonView : public TWin32ControlView, public TButtonPeer {
 public:
  TWin32ButtonView(TButtonControl& button, DWORD kind);
  void SetChecked(bool checked) override;
  void Notified(WORD code) override;

 protected:
  std::wstring WindowText() const override { return LiteralMnemonicWide(control_.Caption()); }
  void WindowMade() override;

 private:
  TButtonControl& button_;
};

class TWin32RadioButtonView final : public TWin32ButtonView {
 public:
  explicit TWin32RadioButtonView(TRadioButton& radio);
};

class TWin32CheckBoxView final : public TWin32ButtonView {
 public:
  explicit TWin32CheckBoxView(TCheckBox& check);
};
