#pragma once

#include <memory>

// Alt + numeric-keypad character entry for every program on the X11 display that DISPLAY names: Alt held while a
// decimal code is typed on the keypad types the character of that code, when Alt is released, in the window that has
// the keyboard focus. It takes nothing but Alt with a keypad digit, and leaves this program's own window its keys.
// Runs on a thread of its own with a connection of its own; destroying it ends it and takes no key after that.
class TX11AltEntry {
 public:
  // Starts at once and connects on its thread. Where the keys cannot be had (another program holds them) or there is
  // no display, it says so once on standard error and does nothing more.
  static std::unique_ptr<TX11AltEntry> Start();
  ~TX11AltEntry();
  TX11AltEntry(const TX11AltEntry&) = delete;
  TX11AltEntry& operator=(const TX11AltEntry&) = delete;

 private:
  struct TRunner;
  explicit TX11AltEntry(std::unique_ptr<TRunner> runner);
  std::unique_ptr<TRunner> runner_;
};
