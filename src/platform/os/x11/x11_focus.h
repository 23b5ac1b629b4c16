#pragma once

#include <X11/Xlib.h>

#include <optional>

// The program that has the keyboard focus, as far as the entry needs to know it.
struct TFocusOwner {
  // Its window that answers _NET_WM_PING, or None: a ping sent there comes back once it has handled every event
  // queued for it before the ping.
  Window pingWindow = None;
  // The focus is on a window of this process.
  bool ours = false;
};

class TFocusProbe {
 public:
  explicit TFocusProbe(Display* display);

  TFocusOwner Owner() const;
  void SendPing(Window window, unsigned token) const;
  // The token of a ping's answer (a client message to the root window), or none for any other event.
  std::optional<unsigned> PingAnswer(const XEvent& event) const;

 private:
  bool AnswersPing(Window window) const;
  bool IsOurs(Window window) const;

  Display* display_;
  Atom protocols_;
  Atom ping_;
  Atom pid_;
};
