/*
 * Opens its own connection to the X server and reads two properties in turn: the root window's
 * check property yields a window, and that window's name property yields the result. A missing
 * display, check window or name gives an empty string, and the connection is closed on every
 * return.
 */
#include "platform/os/x11/x11_window_manager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <memory>

namespace {

struct TCloseDisplay {
  void operator()(Display* display) const { XCloseDisplay(display); }
};

struct TFree {
  void operator()(unsigned char* data) const { XFree(data); }
};

// The property's data and its number of items (0 when it is of another type), or nothing.
std::unique_ptr<unsigned char, TFree> Property(Display* display, Window window, const char* name, Atom type,
                                               unsigned long& items) {
  Atom actualType = None;
  int format = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  items = 0;
  // The length 64 counts 32-bit units, so at most 256 bytes are read and a longer name is cut
  // there.
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 64, False, type, &actualType, &format,
                         &items, &after, &data) != Success) {
    return nullptr;
  }
  std::unique_ptr<unsigned char, TFree> owned(data);
  if (actualType != type) items = 0;
  return owned;
}

}  // namespace

std::string X11WindowManagerName() {
  const std::unique_ptr<Display, TCloseDisplay> display(XOpenDisplay(nullptr));
  if (!display) return {};
  unsigned long items = 0;
  const auto check =
      Property(display.get(), DefaultRootWindow(display.get()), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, items);
  if (!check || items != 1) return {};
  // Xlib hands back 32-bit items as C longs, the size of Window, so the item can be read as one
  // even where a long has 64 bits.
  const Window window = *reinterpret_cast<const Window*>(check.get());
  const Atom utf8 = XInternAtom(display.get(), "UTF8_STRING", False);
  const auto name = Property(display.get(), window, "_NET_WM_NAME", utf8, items);
  if (!name || items == 0) return {};
  return std::string(reinterpret_cast<const char*>(name.get()), items);
}
