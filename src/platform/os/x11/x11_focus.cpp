#include "platform/os/x11/x11_focus.h"

#include <X11/Xatom.h>
#include <unistd.h>

TFocusProbe::TFocusProbe(Display* display)
    : display_(display),
      protocols_(XInternAtom(display, "WM_PROTOCOLS", False)),
      ping_(XInternAtom(display, "_NET_WM_PING", False)),
      pid_(XInternAtom(display, "_NET_WM_PID", False)) {}

TFocusOwner TFocusProbe::Owner() const {
  TFocusOwner owner;
  Window focus = None;
  int revert = 0;
  XGetInputFocus(display_, &focus, &revert);
  const Window root = DefaultRootWindow(display_);
  // The focus may be on a child of the program's top-level; the top-level holds the properties.
  for (Window window = focus; window != None && window != PointerRoot && window != root;) {
    if (owner.pingWindow == None && AnswersPing(window)) owner.pingWindow = window;
    if (IsOurs(window)) owner.ours = true;
    Window rootReturn = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, window, &rootReturn, &parent, &children, &count)) break;
    if (children) XFree(children);
    window = parent;
  }
  return owner;
}

bool TFocusProbe::AnswersPing(Window window) const {
  Atom* atoms = nullptr;
  int count = 0;
  if (!XGetWMProtocols(display_, window, &atoms, &count)) return false;
  bool found = false;
  for (int i = 0; i < count; ++i) found = found || atoms[i] == ping_;
  XFree(atoms);
  return found;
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

void TFocusProbe::SendPing(Window window, unsigned token) const {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = protocols_;
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(ping_);
  // Clients send the message back as it came; its time field carries the token.
  event.xclient.data.l[1] = static_cast<long>(token);
  event.xclient.data.l[2] = static_cast<long>(window);
  XSendEvent(display_, window, False, NoEventMask, &event);
}

std::optional<unsigned> TFocusProbe::PingAnswer(const XEvent& event) const {
  if (event.type != ClientMessage || event.xclient.message_type != protocols_ || event.xclient.format != 32 ||
      static_cast<Atom>(event.xclient.data.l[0]) != ping_ || event.xclient.window != DefaultRootWindow(display_)) {
    return std::nullopt;
  }
  return static_cast<unsigned>(event.xclient.data.l[1]);
}
