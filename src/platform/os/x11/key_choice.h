#pragma once

#include <optional>
#include <vector>

// What one key of the keyboard types in the keyboard's present state, alone and with Shift; 0 for nothing.
struct TMappedKey {
  unsigned code = 0;
  char32_t plain = 0;
  char32_t shifted = 0;
  // No symbol at all on it: free to lend for a character the map lacks.
  bool empty = false;
};

struct TKeyChoice {
  unsigned code = 0;
  bool shift = false;
};

// A key that types the character, preferring one that needs no Shift; none when the map lacks it.
std::optional<TKeyChoice> FindKeyTyping(const std::vector<TMappedKey>& keys, char32_t character);

// The keysym to put on a borrowed key for the character: Latin-1's own, else the Unicode keysym 0x01000000 + U, which
// every client reads as that character (the older keysyms of some symbols are typed as nothing or another glyph).
unsigned long KeysymTyping(char32_t character);
