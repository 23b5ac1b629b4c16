#include "platform/os/x11/x11_focus.h"

#include <X11/Xatom.h>
#include <unistd.h>

TFocusProbe::TFocusProbe(Display* display) : display_(display), pid_(XInternAtom(display, "_NET_WM_PID", False)) {}

bool TFocusProbe::Ours() const {
  Window focus = None;
  int revert = 0;
  XGetInputFocus(display_, &focus, &revert);
  const Window root = DefaultRootWindow(display_);
  // The focus may be on a child of the program's top-level; the top-level holds the properties.
  for (Window window = focus; window != None && window != PointerRoot && window != root;) {
    if (IsOurs(window)) return true;
    Window rootReturn = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, window, &rootReturn, &parent, &children, &count)) break;
    if (children) XFree(children);
    window = parent;
  }
  return false;
}

bool TFocusProbe::IsOurs(Window window) const {
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display_, window, pid_, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &data) !=
      Success) {
    return false;
  }
  const bool ours = data && format == 32 && items == 1 && *reinterpret_cast<unsigned long*>(data) ==
                                                               static_cast<unsigned long>(getpid());
  if (data) XFree(data);
  return ours;
}
