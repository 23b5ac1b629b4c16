#pragma once

#include "platform/form.h"
#include "platform/win32/native_view.h"
#include "platform/win32/win32_look.h"

// The form's top-level window. Its outer size and place are the form's; the client area below the menu bar holds
// the controls. Closing it in any way is a request to the form, never refused here and never done by Windows.
class TFormView : public TNativeView {
 public:
  TFormView(TForm& form, TViewLookup find);
  ~TFormView() override;

  void Apply(TChange change) override;
  HWND Handle() const override { return window_; }
  HWND ChildHost() const override { return window_; }

  void AttachMenu(HMENU bar);
  TForm& Form() const { return form_; }

  // The window class of forms, registered once per process.
  static const wchar_t* WindowClass();

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Receive(UINT message, WPARAM wParam, LPARAM lParam);
  DWORD Style() const;
  void ApplyBounds();
  void ApplyFrame();
  void ApplyStacking();
  void ApplyVisible();
  void ApplyFocus();
  void Moved(const WINDOWPOS& position);
  void BeginSettling();
  void Settled();
  void PlaceAgain();
  [[noreturn]] void EndSession();

  TForm& form_;
  TViewLookup find_;
  HWND window_;
  TSolidBrush background_;
  bool shown_ = false;
  bool settling_ = false;
  int placeAttemptsLeft_ = 0;
};
