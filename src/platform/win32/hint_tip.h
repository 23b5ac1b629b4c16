#pragma once

#include <windows.h>

#include <string>

// The system's tooltip over one window: it opens 500 ms after the pointer comes to rest there and closes 2500 ms
// after it opened, as the desktop's hints do. Made when a text is first shown.
class THintTip {
 public:
  THintTip() = default;
  THintTip(const THintTip&) = delete;
  THintTip& operator=(const THintTip&) = delete;
  ~THintTip();

  // An empty text shows nothing.
  void Show(HWND over, const std::wstring& text);

 private:
  HWND tip_ = nullptr;
  std::wstring text_;
};
