#include "platform/os/x11/x11_keyboard.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <memory>

#include "platform/os/x11/x11_errors.h"

namespace {

constexpr KeySym DigitSymbols[10] = {XK_KP_0, XK_KP_1, XK_KP_2, XK_KP_3, XK_KP_4,
                                     XK_KP_5, XK_KP_6, XK_KP_7, XK_KP_8, XK_KP_9};

// The mask of the modifier that a key of this symbol sets, or 0.
unsigned ModifierOf(Display* display, const XModifierKeymap* modifiers, KeySym symbol,
                    std::vector<unsigned>* keysOfIt = nullptr) {
  const KeyCode code = XKeysymToKeycode(display, symbol);
  if (code == 0) return 0;
  for (int modifier = 0; modifier < 8; ++modifier) {
    const KeyCode* row = modifiers->modifiermap + modifier * modifiers->max_keypermod;
    if (std::find(row, row + modifiers->max_keypermod, code) == row + modifiers->max_keypermod) continue;
    if (keysOfIt) {
      for (int i = 0; i < modifiers->max_keypermod; ++i) {
        if (row[i] != 0) keysOfIt->push_back(row[i]);
      }
    }
    return 1u << modifier;
  }
  return 0;
}

std::vector<unsigned> LockVariants(const TEntryKeys& keys) {
  std::vector<unsigned> masks = {keys.altMask, keys.altMask | LockMask};
  if (keys.numLockMask != 0) {
    masks.push_back(keys.altMask | keys.numLockMask);
    masks.push_back(keys.altMask | keys.numLockMask | LockMask);
  }
  return masks;
}

unsigned LockedModifiers(Display* display, unsigned* group) {
  XkbStateRec state{};
  XkbGetState(display, XkbUseCoreKbd, &state);
  *group = state.group;
  return state.locked_mods;
}

}  // namespace

std::optional<char> TEntryKeys::DigitOf(unsigned code) const {
  for (int digit = 0; digit < 10; ++digit) {
    if (digitKeys[digit] != 0 && digitKeys[digit] == code) return static_cast<char>('0' + digit);
  }
  return std::nullopt;
}

bool TEntryKeys::IsAlt(unsigned code) const { return std::find(altKeys.begin(), altKeys.end(), code) != altKeys.end(); }

TEntryKeys ReadEntryKeys(Display* display) {
  TEntryKeys keys;
  for (int digit = 0; digit < 10; ++digit) keys.digitKeys[digit] = XKeysymToKeycode(display, DigitSymbols[digit]);
  XModifierKeymap* modifiers = XGetModifierMapping(display);
  if (modifiers) {
    if (const unsigned alt = ModifierOf(display, modifiers, XK_Alt_L, &keys.altKeys)) keys.altMask = alt;
    keys.numLockMask = ModifierOf(display, modifiers, XK_Num_Lock);
    XFreeModifiermap(modifiers);
  }
  keys.shiftKey = XKeysymToKeycode(display, XK_Shift_L);
  return keys;
}

int WatchKeyboardMap(Display* display) {
  int opcode = 0;
  int eventType = 0;
  int error = 0;
  int major = XkbMajorVersion;
  int minor = XkbMinorVersion;
  if (!XkbQueryExtension(display, &opcode, &eventType, &error, &major, &minor)) return -1;
  constexpr unsigned long events = XkbNewKeyboardNotifyMask | XkbMapNotifyMask;
  XkbSelectEvents(display, XkbUseCoreKbd, events, events);
  return eventType;
}

bool KeyboardMapChanged(XEvent& event, int xkbEventType) {
  if (event.type == MappingNotify) {
    XRefreshKeyboardMapping(&event.xmapping);
    return event.xmapping.request != MappingPointer;
  }
  if (xkbEventType < 0 || event.type != xkbEventType) return false;
  auto& xkb = reinterpret_cast<XkbEvent&>(event);
  if (xkb.any.xkb_type != XkbNewKeyboardNotify && xkb.any.xkb_type != XkbMapNotify) return false;
  XkbRefreshKeyboardMapping(&xkb.map);
  return true;
}

bool GrabAltDigits(Display* display, const TEntryKeys& keys) {
  const Window root = DefaultRootWindow(display);
  SyncAndTakeError(display);
  for (const unsigned code : keys.digitKeys) {
    if (code == 0) continue;
    for (const unsigned mask : LockVariants(keys)) {
      XGrabKey(display, static_cast<int>(code), mask, root, False, GrabModeAsync, GrabModeSync);
    }
  }
  if (SyncAndTakeError(display) == 0) return true;
  UngrabAltDigits(display, keys);
  return false;
}

void UngrabAltDigits(Display* display, const TEntryKeys& keys) {
  const Window root = DefaultRootWindow(display);
  for (const unsigned code : keys.digitKeys) {
    if (code == 0) continue;
    // A key another program holds stays its own: ungrabbing touches only this connection's grabs.
    for (const unsigned mask : LockVariants(keys)) XUngrabKey(display, static_cast<int>(code), mask, root);
  }
  SyncAndTakeError(display);
}

std::vector<TMappedKey> ReadMappedKeys(Display* display) {
  std::vector<TMappedKey> keys;
  const std::unique_ptr<XkbDescRec, void (*)(XkbDescPtr)> map(
      XkbGetMap(display, XkbKeyTypesMask | XkbKeySymsMask, XkbUseCoreKbd),
      [](XkbDescPtr m) { XkbFreeKeyboard(m, 0, True); });
  if (!map) return keys;
  unsigned group = 0;
  const unsigned locked = LockedModifiers(display, &group) & ~static_cast<unsigned>(LockMask);
  for (unsigned code = map->min_key_code; code <= map->max_key_code; ++code) {
    TMappedKey key;
    key.code = code;
    key.empty = XkbKeyNumSyms(map.get(), code) == 0;
    KeySym symbol = NoSymbol;
    unsigned consumed = 0;
    if (XkbTranslateKeyCode(map.get(), static_cast<KeyCode>(code), XkbBuildCoreState(locked, group), &consumed,
                            &symbol)) {
      key.plain = xkb_keysym_to_utf32(static_cast<xkb_keysym_t>(symbol));
    }
    if (XkbTranslateKeyCode(map.get(), static_cast<KeyCode>(code), XkbBuildCoreState(locked | ShiftMask, group),
                            &consumed, &symbol)) {
      key.shifted = xkb_keysym_to_utf32(static_cast<xkb_keysym_t>(symbol));
    }
    keys.push_back(key);
  }
  return keys;
}

void SetKeySymbol(Display* display, unsigned code, KeySym symbol) {
  KeySym both[2] = {symbol, symbol};
  XChangeKeyboardMapping(display, static_cast<int>(code), 2, both, 1);
}

void EmptyKeys(Display* display, const std::vector<unsigned>& codes) {
  if (codes.empty()) return;
  const auto [low, high] = std::minmax_element(codes.begin(), codes.end());
  const int count = static_cast<int>(*high - *low + 1);
  // The keys between are written back as they are; nobody may change them meanwhile.
  XGrabServer(display);
  int perKey = 0;
  KeySym* symbols = XGetKeyboardMapping(display, static_cast<KeyCode>(*low), count, &perKey);
  if (symbols) {
    for (const unsigned code : codes) std::fill_n(symbols + (code - *low) * perKey, perKey, NoSymbol);
    XChangeKeyboardMapping(display, static_cast<int>(*low), perKey, symbols, count);
    XFree(symbols);
  }
  XUngrabServer(display);
}

bool KeyHoldsOnly(Display* display, unsigned code, KeySym symbol) {
  int perKey = 0;
  KeySym* symbols = XGetKeyboardMapping(display, static_cast<KeyCode>(code), 1, &perKey);
  if (!symbols) return false;
  bool found = false;
  bool other = false;
  for (int i = 0; i < perKey; ++i) {
    found = found || symbols[i] == symbol;
    other = other || (symbols[i] != symbol && symbols[i] != NoSymbol);
  }
  XFree(symbols);
  return found && !other;
}

void SendKey(Display* display, unsigned code, bool press) { XTestFakeKeyEvent(display, code, press, CurrentTime); }

void TypeKey(Display* display, TKeyChoice choice, unsigned shiftKey) {
  unsigned group = 0;
  const bool capsLock = (LockedModifiers(display, &group) & LockMask) != 0;
  if (capsLock) XkbLockModifiers(display, XkbUseCoreKbd, LockMask, 0);
  const bool shift = choice.shift && shiftKey != 0;
  if (shift) XTestFakeKeyEvent(display, shiftKey, True, CurrentTime);
  XTestFakeKeyEvent(display, choice.code, True, CurrentTime);
  XTestFakeKeyEvent(display, choice.code, False, CurrentTime);
  if (shift) XTestFakeKeyEvent(display, shiftKey, False, CurrentTime);
  if (capsLock) XkbLockModifiers(display, XkbUseCoreKbd, LockMask, LockMask);
}
