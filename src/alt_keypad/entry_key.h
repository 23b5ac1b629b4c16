#pragma once

#include <cstdint>

// A key as the Alt + keypad entry sees it: a digit of the numeric keypad, an Alt key, or any other key.
struct TEntryKey {
  enum class TKind { Digit, Alt, Other };
  TKind kind = TKind::Other;
  char digit = 0;  // '0' to '9' for a digit
};

// The modifiers held when a key came, as they were before the key itself changed them.
struct TEntryModifiers {
  bool alt = false;
  bool shift = false;
  bool control = false;
  bool super = false;
  // AltGr, where the layout makes right Alt its Level 3 shift.
  bool level3 = false;
};

// What the key of this X keysym (the numbers IBus and fcitx5 use too) is to the entry. The keypad's keys are digits
// whether Num Lock is on (KP_1) or off (KP_End); Alt is either Alt key where the layout makes it Alt, never the
// Level 3 shift that right Alt is in many layouts.
TEntryKey EntryKeyOfKeysym(std::uint32_t keysym);
