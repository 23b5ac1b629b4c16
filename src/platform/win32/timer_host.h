#pragma once

#include <windows.h>

#include <unordered_map>

class TTimer;

// The window-system timers: each tick is a message of the one thread, delivered also while a message box is open.
class TWin32TimerHost {
 public:
  TWin32TimerHost();
  ~TWin32TimerHost();
  TWin32TimerHost(const TWin32TimerHost&) = delete;
  TWin32TimerHost& operator=(const TWin32TimerHost&) = delete;

  bool Start(TTimer& timer, unsigned intervalMs);
  void Stop(TTimer& timer);

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND window_;
  UINT_PTR lastId_ = 0;
  std::unordered_map<const TTimer*, UINT_PTR> ids_;
  std::unordered_map<UINT_PTR, TTimer*> timers_;
};
