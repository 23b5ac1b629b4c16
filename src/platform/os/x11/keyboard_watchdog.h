#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <atomic>
#include <chrono>

struct xcb_connection_t;

// Bounds what a stalled entry can do to everyone's keyboard. While the entry holds the keyboard it is frozen between
// keys, and a passive grab freezes it at an entry's first key before the entry has seen it: a stopped process (SIGSTOP)
// or a stuck entry thread would leave every program without keys. A grab ends only by its own connection or with it,
// so a process of its own, which a stop of the program does not stop, watches the entry: when the entry has been busy,
// or has had X events waiting for it, for Bound without handling one, it ends the entry's connection (KillClient on a
// connection of its own), and the server gives the keyboard back. The entry then starts again on a new connection.
//
// The watch is forked before it is needed and does nothing after the fork but system calls (poll, read, send): no
// allocation, no lock, so it is safe in a process with threads.
class TKeyboardWatchdog {
 public:
  static constexpr std::chrono::milliseconds Bound{250};

  TKeyboardWatchdog() = default;
  TKeyboardWatchdog(const TKeyboardWatchdog&) = delete;
  TKeyboardWatchdog& operator=(const TKeyboardWatchdog&) = delete;
  // Ends the watch and waits for it.
  ~TKeyboardWatchdog();

  // Watches the entry's connection; false where it cannot (no process, no second connection), and then nothing
  // bounds a stall.
  bool Start(Display* entry);
  // The entry takes in and handles what came: from now until Idle it may hold the keyboard frozen.
  void Busy();
  // One event handled: a long run of them is no stall.
  void Progress();
  // The entry waits for the next event, holding nothing up.
  void Idle();
  // The watch ended the entry's connection after a stall.
  bool Fired() const;

 private:
  struct TShared {
    std::atomic<unsigned> progress{0};  // counts the events handled and the returns to Idle
    std::atomic<bool> busy{false};
    std::atomic<bool> fired{false};
  };

  TShared* shared_ = nullptr;
  xcb_connection_t* guard_ = nullptr;
  int beat_ = -1;  // the entry's end of the socket the watch waits on; its close tells the watch to go
  pid_t watch_ = -1;
};
