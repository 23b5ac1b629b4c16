#include "alt_keypad/entry_key.h"

namespace {

// X keysym values, so that no route's header is needed here.
constexpr std::uint32_t KeypadZero = 0xFFB0;  // KP_0 to KP_9 follow
// The same keys with Num Lock off, in the order of the digits they carry: KP_Insert, KP_End, KP_Down, KP_Next,
// KP_Left, KP_Begin, KP_Right, KP_Home, KP_Up, KP_Prior.
constexpr std::uint32_t KeypadMoves[10] = {0xFF9E, 0xFF9C, 0xFF99, 0xFF9B, 0xFF96,
                                           0xFF9D, 0xFF98, 0xFF95, 0xFF97, 0xFF9A};
constexpr std::uint32_t AltKeys[] = {0xFFE9, 0xFFEA, 0xFFE7, 0xFFE8};  // Alt_L, Alt_R, Meta_L, Meta_R

}  // namespace

TEntryKey EntryKeyOfKeysym(std::uint32_t keysym) {
  if (keysym >= KeypadZero && keysym <= KeypadZero + 9) {
    return {TEntryKey::TKind::Digit, static_cast<char>('0' + (keysym - KeypadZero))};
  }
  for (int digit = 0; digit < 10; ++digit) {
    if (keysym == KeypadMoves[digit]) return {TEntryKey::TKind::Digit, static_cast<char>('0' + digit)};
  }
  for (const std::uint32_t alt : AltKeys) {
    if (keysym == alt) return {TEntryKey::TKind::Alt, 0};
  }
  return {};
}
