#pragma once

#include <bitset>
#include <chrono>
#include <optional>
#include <utility>

#include "alt_keypad/entry_digits.h"
#include "alt_keypad/entry_key.h"

// One Alt + keypad entry, from the first keypad digit pressed with Alt down to Alt's release, told every key that
// reaches the route (a keyboard grab, an input method). It decides whether each key is taken or goes on to the
// application, and what is typed. An entry starts only with Alt held and no Shift, Ctrl, Super or Level 3 shift; Alt
// alone, and every key outside an entry, goes on as if there were no entry at all.
//
// A digit held down counts once, as the user reads the code off the keys: its repeats are taken and add nothing, so
// the code does not depend on the repeat delay and rate, which differ with every route and desktop. A repeat is a
// press of a digit that is down, or, where the route gives each key's arrival time, a press that comes within
// RepeatPairGap of the same digit's release with no key between: Qt reports a held key's repeats as such pairs,
// and an input method passes them on as they come, while no hand lets go of a key and presses it again that fast.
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

  using TClock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds RepeatPairGap{10};

  TStep Key(TEntryKey key, bool press, TEntryModifiers held, std::optional<TClock::time_point> arrived = {});
  bool Active() const { return active_; }
  // What Alt's release would type now; none outside an entry.
  std::optional<char32_t> Pending() const { return active_ ? digits_.Character() : std::nullopt; }
  // The keys were taken from us (another program's grab, the focus left): the entry ends, nothing typed.
  void Abandon();

 private:
  TStep End(bool taken, std::optional<char32_t> type);

  bool active_ = false;
  TEntryDigits digits_;
  std::bitset<10> down_;  // the digits pressed into the entry and not released yet
  // The last key the entry was told of, when it was a digit's release with its arrival time.
  std::optional<std::pair<char, TClock::time_point>> lastRelease_;
};
