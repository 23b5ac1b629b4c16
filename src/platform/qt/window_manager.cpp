#include "platform/qt/window_manager.h"

#include "platform/os/x11/x11_window_manager.h"

bool WindowManagerRedecoratesInPlace() {
  static const bool inPlace = X11WindowManagerName() != "KWin";
  return inPlace;
}

bool WindowManagerUnframesInPlace() {
  static const bool inPlace = X11WindowManagerName() != "GNOME Shell";
  return inPlace;
}
