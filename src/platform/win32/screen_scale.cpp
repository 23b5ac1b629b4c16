#include "platform/win32/screen_scale.h"

#include <windows.h>

namespace {

constexpr int DesignDpi = 96;

// The density that every bound and font height is scaled by, for all of the program's windows alike: the system's
// at the start, then the one WM_DPICHANGED gives.
int& CurrentDpi() {
  static int dpi = [] {
    HDC screen = GetDC(nullptr);
    const int system = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return system > 0 ? system : DesignDpi;
  }();
  return dpi;
}

}  // namespace

int ScreenDpi() { return CurrentDpi(); }

void SetScreenDpi(int dpi) { CurrentDpi() = dpi > 0 ? dpi : DesignDpi; }

int ToScreen(int design) { return MulDiv(design, ScreenDpi(), DesignDpi); }

int ToDesign(int screen) { return MulDiv(screen, DesignDpi, ScreenDpi()); }

int ScreenToDesignFloor(int screen) { return screen * DesignDpi / ScreenDpi(); }

TScreenRect ToScreen(int left, int top, int width, int height) {
  return {ToScreen(left), ToScreen(top), ToScreen(width), ToScreen(height)};
}
