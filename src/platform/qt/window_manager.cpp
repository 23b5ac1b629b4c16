#include "platform/qt/window_manager.h"

#include "platform/os/x11/x11_window_manager.h"

// Each asked once and kept for the process: a window manager that is replaced while the program runs is not met.
bool WindowManagerRedecoratesInPlace() {
  static const bool inPlace = X11WindowManagerName() != "KWin";
  return inPlace;
}

bool WindowManagerUnframesInPlace() {
  static const bool inPlace = X11WindowManagerName() != "GNOME Shell";
  return inPlace;
}
