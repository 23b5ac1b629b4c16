#include "platform/win32/win32_backend.h"

#include <windows.h>
#include <commctrl.h>

#include <unordered_map>

#include "platform/native_backend.h"
#include "platform/win32/form_keys.h"
#include "platform/win32/message_box.h"
#include "platform/win32/timer_host.h"
#include "platform/win32/view_factory.h"

namespace {

class TWin32Backend final : public TBackend {
 public:
  TWin32Backend();
  ~TWin32Backend() override { views_.clear(); }

  void ComponentCreated(TComponent& component) override;
  void ComponentChanged(TComponent& component, TChange change) override;
  void ComponentDestroying(TComponent& component) override { views_.erase(&component); }
  TScreenSize ScreenSize() override { return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }
  bool StartTimer(TTimer& timer, unsigned intervalMs) override { return timers_.Start(timer, intervalMs); }
  void StopTimer(TTimer& timer) override { timers_.Stop(timer); }
  void ShowMessageBox(const TMessageBox& box) override { ShowModalMessageBox(box); }
  void RunMessageLoop() override;
  void RequestQuit() override { PostQuitMessage(0); }

 private:
  TNativeView* Find(const TComponent* component) const;

  TTimerHost timers_;
  std::unordered_map<const TComponent*, std::unique_ptr<TNativeView>> views_;
};

TWin32Backend::TWin32Backend() {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
}

void TWin32Backend::ComponentCreated(TComponent& component) {
  std::unique_ptr<TNativeView> view =
      CreateNativeView(component, [this](const TComponent* other) { return Find(other); });
  if (view) views_[&component] = std::move(view);
}

void TWin32Backend::ComponentChanged(TComponent& component, TChange change) {
  if (TNativeView* view = Find(&component)) view->Apply(change);
}

TNativeView* TWin32Backend::Find(const TComponent* component) const {
  const auto found = views_.find(component);
  return found == views_.end() ? nullptr : found->second.get();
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
