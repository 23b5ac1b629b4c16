#include "platform/win32/win32_backend.h"

#include <windows.h>
#include <commctrl.h>

#include <unordered_map>
#include <vector>

#include "platform/native_backend.h"
#include "platform/os/running_copy_win32.h"
#include "platform/win32/form_keys.h"
#include "platform/win32/form_view.h"
#include "platform/win32/hint_tip.h"
#include "platform/win32/list_box_view.h"
#include "platform/win32/menu_views.h"
#include "platform/win32/message_box.h"
#include "platform/win32/screen_scale.h"
#include "platform/win32/std_control_views.h"
#include "platform/win32/system_library.h"
#include "platform/win32/timer_host.h"

namespace {

class TWin32Backend final : public TBackend {
 public:
  TWin32Backend();

  std::unique_ptr<TFormPeer> CreatePeer(TForm& form) override { return std::make_unique<TWin32FormView>(form); }
  std::unique_ptr<TLabelPeer> CreatePeer(TLabel& label) override { return std::make_unique<TWin32LabelView>(label); }
  std::unique_ptr<TPanelPeer> CreatePeer(TPanel& panel) override { return std::make_unique<TWin32PanelView>(panel); }
  std::unique_ptr<TGroupBoxPeer> CreatePeer(TGroupBox& groupBox) override {
    return std::make_unique<TWin32GroupBoxView>(groupBox);
  }
  std::unique_ptr<TButtonPeer> CreatePeer(TRadioButton& radio) override {
    return std::make_unique<TWin32RadioButtonView>(radio);
  }
  std::unique_ptr<TButtonPeer> CreatePeer(TCheckBox& check) override { return std::make_unique<TWin32CheckBoxView>(check); }
  std::unique_ptr<TListBoxPeer> CreatePeer(TListBox& list) override { return std::make_unique<TWin32ListBoxView>(list); }
  std::unique_ptr<TMainMenuPeer> CreatePeer(TMainMenu& menu) override { return std::make_unique<TWin32MainMenuView>(menu); }
  std::unique_ptr<TMenuItemPeer> CreatePeer(TMenuItem& item) override { return std::make_unique<TWin32MenuItemView>(item); }
  std::vector<TMonitor> Monitors() override;
  // The taskbar shows the window's caption.
  void SetTitle(const AnsiString&) override {}
  void SetHintTimes(unsigned pauseMs, unsigned hidePauseMs) override { THintTip::SetTimes(pauseMs, hidePauseMs); }
  bool StartTimer(TTimer& timer, unsigned intervalMs) override { return timers_.Start(timer, intervalMs); }
  void StopTimer(TTimer& timer) override { timers_.Stop(timer); }
  // The system centres a box on its owner window, on that window's monitor.
  void ShowMessageBox(const TMessageBox& box, const TRect&) override { ShowModalMessageBox(box); }
  void RunMessageLoop() override;
  void RequestQuit() override { PostQuitMessage(0); }
  // Windows' handles are waited on otherwise.
  bool WatchReadable(int, std::function<void()>) override { return false; }

 private:
  TWin32TimerHost timers_;
};

std::vector<TMonitor> TWin32Backend::Monitors() {
  std::vector<TMonitor> monitors;
  EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR monitor, HDC, LPRECT, LPARAM found) -> BOOL {
        MONITORINFO info{};
        info.cbSize = sizeof(info);
        if (GetMonitorInfoW(monitor, &info)) {
          const RECT& r = info.rcMonitor;
          // In the design's units, never past the monitor's edge once scaled back.
          reinterpret_cast<std::vector<TMonitor>*>(found)->push_back(
              {{ToDesign(r.left), ToDesign(r.top), ScreenToDesignFloor(r.right - r.left),
                ScreenToDesignFloor(r.bottom - r.top)},
               (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&monitors));
  if (monitors.empty()) {
    const int width = ScreenToDesignFloor(GetSystemMetrics(SM_CXSCREEN));
    monitors.push_back({{0, 0, width, ScreenToDesignFloor(GetSystemMetrics(SM_CYSCREEN))}, true});
  }
  return monitors;
}

TWin32Backend::TWin32Backend() {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  if (const auto init = SystemFunction<BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*)>(L"comctl32.dll",
                                                                                   "InitCommonControlsEx")) {
    init(&controls);
  }
}

// A quit request made while no loop ran is a quit message that is still queued: the loop ends as it starts.
void TWin32Backend::RunMessageLoop() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (GiveKeyToForm(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace

std::unique_ptr<TBackend> CreateWin32Backend() { return std::make_unique<TWin32Backend>(); }

std::unique_ptr<TBackend> CreateNativeBackend(const char*) { return CreateWin32Backend(); }

bool NativeDisplayConfigured() { return true; }

TWindowSystem NativeWindowSystem() { return TWindowSystem::Other; }

// A program just started by the user may give another the foreground, and the running copy's window is the one the
// user meant to see.
void BringRunningCopyForward() {
  HWND window = RunningCopyWindow();
  if (!window) return;
  if (IsIconic(window)) ShowWindowAsync(window, SW_RESTORE);
  SetForegroundWindow(window);
}
