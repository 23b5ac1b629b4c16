#pragma once

#include <windows.h>

#include <string>

// The system's tooltip over one window: it opens the application's hint pause after the pointer comes to rest there
// and closes its hide pause after it opened. Made when a text is first shown.
class THintTip {
 public:
  // The times of every tooltip shown from now on (TBackend::SetHintTimes).
  static void SetTimes(unsigned pauseMs, unsigned hidePauseMs);

  THintTip() = default;
  THintTip(const THintTip&) = delete;
  THintTip& operator=(const THintTip&) = delete;
  ~THintTip();

  // An empty text shows nothing.
  void Show(HWND over, const std::wstring& text);
  // A message of the pointer over the window, which the tooltip times its showing by.
  void Relay(HWND over, UINT message, WPARAM wParam, LPARAM lParam) const;

 private:
  // The application's hint times, which every control's tooltip takes.
  static inline int pauseMs_ = 0;
  static inline int hidePauseMs_ = 0;
  HWND tip_ = nullptr;
  std::wstring text_;
};
