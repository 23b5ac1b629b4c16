#pragma once

#include <windows.h>

#include "platform/component.h"

// What the Win32 peers have in common: the windows that other peers place theirs in or give the focus to, and the
// messages that their parents pass on to them. A peer is destroyed when its component goes, after the component's
// own parts are gone, so a destructor never touches the component.
class TWin32NativeView {
 public:
  TWin32NativeView() = default;
  TWin32NativeView(const TWin32NativeView&) = delete;
  TWin32NativeView& operator=(const TWin32NativeView&) = delete;
  virtual ~TWin32NativeView() = default;

  // The window that takes the focus for the component; null when it has none.
  virtual HWND Handle() const { return nullptr; }
  // Where the windows of the component's child controls go; null when it holds none.
  virtual HWND ChildHost() const { return nullptr; }
  // A notification that the native control sent its parent (WM_COMMAND).
  virtual void Notified(WORD) {}
  // The colours of a native control as it draws (WM_CTLCOLOR...): null for the system's own.
  virtual HBRUSH ControlColors(HDC) { return nullptr; }
  // The screen's density changed: the window takes its place, size and font at the new scale.
  virtual void Rescale() {}
};

// The Win32 peer of a component, null for none or a component without a peer.
inline TWin32NativeView* ViewOf(const TComponent* component) {
  return component ? dynamic_cast<TWin32NativeView*>(component->Peer()) : nullptr;
}

// The view a window of ours belongs to, or null.
TWin32NativeView* ViewOfWindow(HWND window);
void AttachView(HWND window, TWin32NativeView* view);

// The messages a window that holds controls passes on to them: their notifications and their colours.
bool RouteControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
