#pragma once

#include "platform/form.h"
#include "platform/win32/native_view.h"
#include "platform/win32/screen_scale.h"
#include "platform/win32/win32_look.h"

// The form's top-level window. Its outer size and place are the form's; the client area below the menu bar holds
// the controls. Closing it in any way is a request to the form, never refused here and never done by Windows. The
// window, its menu bar and its controls' windows are made at the first show, with the form's state as it is then.
class TWin32FormView final : public TFormPeer, public TWin32NativeView {
 public:
  explicit TWin32FormView(TForm& form);
  ~TWin32FormView() override;

  void SetBounds(int, int, int, int) override;
  void SetCaption(const AnsiString& caption) override;
  void SetVisible(bool) override;
  void SetEnabled(bool enabled) override;
  void SetColor(TColor) override;
  // The form's own font is for its controls, which take it over; the window itself shows no hint.
  void SetFont(const TFont&) override {}
  void SetHint(const AnsiString&) override {}
  void SetShowHint(bool) override {}
  void SetBorderStyle(TFormBorderStyle) override;
  void SetFormStyle(TFormStyle) override;
  void SetActiveControl(TWinControl* control) override;
  std::optional<TWindowPlace> Placement() override;
  void PlaceAgain() override;
  // No call comes on Windows: the later start brings the window forward itself (BringRunningCopyForward).
  void ComeToFront(const TFrontCall&) override {}
  HWND Handle() const override { return window_; }
  HWND ChildHost() const override { return window_; }

  void AttachMenu(HMENU bar);
  void DetachMenu(HMENU bar);
  TForm& Form() const { return form_; }

  // The window class of forms, registered once per process.
  static const wchar_t* WindowClass();

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Receive(UINT message, WPARAM wParam, LPARAM lParam);
  void MakeWindow();
  DWORD Style() const;
  // The form's outer rectangle on the screen.
  TScreenRect Placed() const;
  void ApplyBounds();
  void ApplyFrame();
  void ApplyStacking();
  void ApplyVisible();
  void Moved(const WINDOWPOS& position);
  void PutBack();
  void DpiChanged(int dpi, const RECT& suggested);

  TForm& form_;
  HWND window_ = nullptr;
  HMENU menu_ = nullptr;
  TSolidBrush background_;
  bool shown_ = false;
  // A put-back is posted, not yet done: the window is not where the form says yet.
  bool putBackPosted_ = false;
};
