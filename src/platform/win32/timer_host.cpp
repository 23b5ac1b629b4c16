#include "platform/win32/timer_host.h"

#include "platform/timer.h"

namespace {

const wchar_t* WindowClass(WNDPROC procedure) {
  static const ATOM atom = [procedure] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"RunetabTimers";
    return RegisterClassExW(&windowClass);
  }();
  return MAKEINTATOM(atom);
}

}  // namespace

TWin32TimerHost::TWin32TimerHost()
    : window_(CreateWindowExW(0, WindowClass(Procedure), L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              GetModuleHandleW(nullptr), nullptr)) {
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TWin32TimerHost::~TWin32TimerHost() { DestroyWindow(window_); }

bool TWin32TimerHost::Start(TTimer& timer, unsigned intervalMs) {
  Stop(timer);
  const UINT_PTR id = ++lastId_;
  // Without its window (the system refused it) no timer can be had, as when SetTimer refuses.
  if (!window_ || SetTimer(window_, id, intervalMs, nullptr) == 0) return false;
  ids_[&timer] = id;
  timers_[id] = &timer;
  return true;
}

void TWin32TimerHost::Stop(TTimer& timer) {
  const auto found = ids_.find(&timer);
  if (found == ids_.end()) return;
  KillTimer(window_, found->second);
  timers_.erase(found->second);
  ids_.erase(found);
}

LRESULT CALLBACK TWin32TimerHost::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER) {
    auto* host = reinterpret_cast<TWin32TimerHost*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (host) {
      const auto found = host->timers_.find(wParam);
      if (found != host->timers_.end()) found->second->Tick();
    }
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}
