#include "platform/os/x11/x11_activation.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

struct TCloseDisplay {
  void operator()(Display* display) const { XCloseDisplay(display); }
};

// The server's time now: that of a change to a property of a window of our own, as the server tells it.
Time ServerTime(Display* display) {
  const Window root = DefaultRootWindow(display);
  XSetWindowAttributes attributes{};
  attributes.event_mask = PropertyChangeMask;
  const Window probe = XCreateWindow(display, root, -1, -1, 1, 1, 0, CopyFromParent, InputOnly, CopyFromParent,
                                     CWEventMask, &attributes);
  const Atom name = XInternAtom(display, "_RUNETAB_TIME", False);
  XChangeProperty(display, probe, name, name, 8, PropModeAppend, nullptr, 0);
  XEvent event{};
  XWindowEvent(display, probe, PropertyChangeMask, &event);
  XDestroyWindow(display, probe);
  return event.xproperty.time;
}

// The startup notification's "remove" message, in the pieces of 20 bytes that a client message holds, the last
// ending with the text's zero.
void EndStartup(Display* display, const std::string& startupId) {
  std::string text = "remove: ID=";
  for (const char c : startupId) {
    if (c == '"' || c == '\\') text += '\\';
    text += c;
  }
  const Window root = DefaultRootWindow(display);
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  const Window sender = XCreateWindow(display, root, -100, -100, 1, 1, 0, CopyFromParent, InputOnly, CopyFromParent,
                                      CWOverrideRedirect, &attributes);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = sender;
  event.xclient.format = 8;
  event.xclient.message_type = XInternAtom(display, "_NET_STARTUP_INFO_BEGIN", False);
  const Atom more = XInternAtom(display, "_NET_STARTUP_INFO", False);
  const std::size_t size = text.size() + 1;
  for (std::size_t at = 0; at < size; at += 20) {
    std::memset(event.xclient.data.b, 0, sizeof event.xclient.data.b);
    std::memcpy(event.xclient.data.b, text.c_str() + at, std::min<std::size_t>(20, size - at));
    XSendEvent(display, root, False, PropertyChangeMask, &event);
    event.xclient.message_type = more;
  }
  XDestroyWindow(display, sender);
}

}  // namespace

bool ActivateX11Window(unsigned long window, std::uint32_t time, const std::string& startupId) {
  const std::unique_ptr<Display, TCloseDisplay> display(XOpenDisplay(nullptr));
  if (!display) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display.get(), "_NET_ACTIVE_WINDOW", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = 1;  // an application's request
  event.xclient.data.l[1] = static_cast<long>(time != 0 ? time : ServerTime(display.get()));
  event.xclient.data.l[2] = None;
  XSendEvent(display.get(), DefaultRootWindow(display.get()), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &event);
  if (!startupId.empty()) EndStartup(display.get(), startupId);
  XFlush(display.get());
  return true;
}
