#pragma once

#include "platform/std_controls.h"
#include "platform/win32/control_view.h"

// Text on the parent's own colour, behind the windowed controls, as wide as its text.
class TLabelView : public TControlView {
 public:
  TLabelView(TLabel& label, const TViewLookup& find);
  void Apply(TChange change) override;
  HBRUSH ControlColors(HDC dc) override;

 protected:
  void ApplyBounds() override;
};

// Its lowered or raised bevels and its caption, on its colour (its parent's for clNone).
class TPanelView : public TControlView {
 public:
  TPanelView(TPanel& panel, const TViewLookup& find);
  void Apply(TChange change) override;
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
class TGroupBoxView : public TControlView {
 public:
  TGroupBoxView(TGroupBox& groupBox, const TViewLookup& find);
  HWND ChildHost() const override { return Handle(); }

 protected:
  void ApplyCaption() override;
  LRESULT Intercept(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint();
};

// A radio button or check box that never checks itself: a click is the user's, reported to the form, and the check
// mark follows the control.
class TButtonView : public TControlView {
 public:
  TButtonView(TButtonControl& button, DWORD kind, const TViewLookup& find);
  void Apply(TChange change) override;
  void Notified(WORD code) override;

 protected:
  void ApplyCaption() override;

 private:
  TButtonControl& button_;
};

class TRadioButtonView : public TButtonView {
 public:
  TRadioButtonView(TRadioButton& radio, const TViewLookup& find);
};

class TCheckBoxView : public TButtonView {
 public:
  TCheckBoxView(TCheckBox& check, const TViewLookup& find);
};
