#pragma once

#include <memory>

// The Alt + keypad entry for every program of the desktop, where this program does it itself: on X11. Windows types
// the characters itself, and on Wayland the desktop's input method does (the IBus engine, the fcitx5 add-on).
class TDesktopAltEntry {
 public:
  TDesktopAltEntry();
  // Ends the entry: it takes no key after this.
  ~TDesktopAltEntry();
  TDesktopAltEntry(const TDesktopAltEntry&) = delete;
  TDesktopAltEntry& operator=(const TDesktopAltEntry&) = delete;

  // Once the window is shown: starts the entry when the backend runs on X11, and does nothing elsewhere.
  void Start();
  // Ends it, also before the process ends without its destructors (the display is gone): where its own connection
  // still works, it gives back the keys it borrowed.
  void Stop();

 private:
  struct TRunning;
  std::unique_ptr<TRunning> running_;
};
