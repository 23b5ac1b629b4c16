#pragma once

#include <optional>
#include <string>

#include "platform/os/alt_keypad/entry_key.h"

// One Alt + keypad entry, from the first keypad digit pressed with Alt down to Alt's release, told every key that
// reaches the route (a keyboard grab, an input method). It decides whether each key is taken or goes on to the
// application, and what is typed. An entry starts only with Alt held and no Shift, Ctrl, Super or Level 3 shift; Alt
// alone, and every key outside an entry, goes on as if there were no entry at all.
class TAltEntry {
 public:
  struct TStep {
    // False: the key goes to the application as if nothing had held it.
    bool taken = false;
    // True while the entry goes on and wants every key until Alt is released.
    bool holdKeyboard = false;
    // Set when the entry ended with a character to type.
    std::optional<char32_t> type;
  };

  TStep Key(TEntryKey key, bool press, TEntryModifiers held);
  bool Active() const { return active_; }
  // The keys were taken from us (another program's grab, the focus left): the entry ends, nothing typed.
  void Abandon();

 private:
  TStep End(bool taken, std::optional<char32_t> type);

  bool active_ = false;
  std::string digits_;
};
