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

TTimerHost::TTimerHost()
    : window_(CreateWindowExW(0, WindowClass(Procedure), L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              GetModuleHandleW(nullptr), nullptr)) {
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TTimerHost::~TTimerHost() { DestroyWindow(window_); }

bool TTimerHost::Start(TTimer& timer, unsigned intervalMs) {
  Stop(timer);
  const UINT_PTR id = ++lastId_;
  if (intervalMs == 0 || SetTimer(window_, id, intervalMs, nullptr) == 0) return false;
  ids_[&timer] = id;
  timers_[id] = &timer;
  return true;
}

void TTimerHost::Stop(TTimer& timer) {
  const auto found = ids_.find(&timer);
  if (found == ids_.end()) return;
  KillTimer(window_, found->second);
  timers_.erase(found->second);
  ids_.erase(found);
}

LRESULT CALLBACK TTimerHost::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER) {
    auto* host = reinterpret_cast<TTimerHost*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (host) {
      const auto found = host->timers_.find(wParam);
      if (found != host->timers_.end()) found->second->Tick();
    }
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}
