#pragma once

#include <X11/Xlib.h>

// Whether the keyboard focus is on a window of this process, which keeps its own keys.
class TFocusProbe {
 public:
  explicit TFocusProbe(Display* display);

  bool Ours() const;

 private:
  bool IsOurs(Window window) const;

  Display* display_;
  Atom pid_;
};
