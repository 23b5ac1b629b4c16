#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <vector>

#include "platform/os/x11/key_choice.h"

// The keys and modifiers the entry works with, as this keyboard has them.
struct TEntryKeys {
  unsigned digitKeys[10] = {};  // the keypad's 0 to 9, whether Num Lock is on or off
  std::vector<unsigned> altKeys;
  unsigned altMask = Mod1Mask;
  unsigned numLockMask = 0;
  unsigned shiftKey = 0;

  std::optional<char> DigitOf(unsigned code) const;
  bool IsAlt(unsigned code) const;
  bool operator==(const TEntryKeys&) const = default;
};

TEntryKeys ReadEntryKeys(Display* display);

// Asks for XKB's notice of a new keyboard or a changed map, which a desktop's switch of layout sends, besides the core
// MappingNotify every client gets: the event type of XKB's events, or -1 without XKB.
int WatchKeyboardMap(Display* display);
// The event told of a new keyboard map, and Xlib's own copy of the map is brought up to date.
bool KeyboardMapChanged(XEvent& event, int xkbEventType);

// Alt with each keypad digit, under every combination of Caps Lock and Num Lock, on the root window, each taking the
// keyboard synchronously. False, with nothing held, when another program holds any of them.
bool GrabAltDigits(Display* display, const TEntryKeys& keys);
void UngrabAltDigits(Display* display, const TEntryKeys& keys);

// What every key types now, in the keyboard's group and with its lock modifiers other than Caps Lock.
std::vector<TMappedKey> ReadMappedKeys(Display* display);
// Puts the symbol on both levels of the key; NoSymbol empties it.
void SetKeySymbol(Display* display, unsigned code, KeySym symbol);
// Empties the keys in one change of the map, so that every client reads the map once for all of them.
void EmptyKeys(Display* display, const std::vector<unsigned>& codes);
// The key has this symbol and no other.
bool KeyHoldsOnly(Display* display, unsigned code, KeySym symbol);
// A press or a release of the key as if from the keyboard, for a key that waited while the keyboard was held.
void SendKey(Display* display, unsigned code, bool press);
// A press and release of the key as if from the keyboard, with Shift around it when the choice needs it and with
// Caps Lock off for that moment, so that the key types exactly what the map says.
void TypeKey(Display* display, TKeyChoice choice, unsigned shiftKey);
