#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include "platform/os/x11/key_choice.h"

// The empty keys borrowed for characters the keyboard map lacks. A borrowed key keeps its character while the
// program runs, so a client that reads a changed map late never finds the key empty; the least recently used one
// is given another character, once nobody can still be reading its last use (Rest); all go back at the end.
class TSpareKeys {
 public:
  using TClock = std::chrono::steady_clock;
  // How long after its last use a key may take another character.
  static constexpr std::chrono::seconds Rest{1};

  struct TLoan {
    unsigned code = 0;
    char32_t character = 0;
    TClock::time_point lastUse{};
  };

  // The borrowed key that types the character, or none.
  std::optional<unsigned> Holding(char32_t character) const;
  // A key for a character none holds: the least recently used borrowed key once it has rested, else a new empty key
  // (the highest code first: the furthest from keys a keyboard really has), else the least recently used anyway.
  // None when the map has no empty key at all.
  std::optional<unsigned> Borrow(const std::vector<TMappedKey>& keys, char32_t character, TClock::time_point now);
  void Used(unsigned code, TClock::time_point now);
  bool IsBorrowed(unsigned code) const;
  // The key was given something else (a new keyboard map, another program): it is no longer ours to use or return.
  void Forget(unsigned code);
  const std::vector<TLoan>& Loans() const { return loans_; }
  // Every borrowed key, to be emptied again; none is borrowed after it.
  std::vector<unsigned> ReturnAll();

 private:
  TLoan* LeastRecentlyUsed();

  std::vector<TLoan> loans_;
};
