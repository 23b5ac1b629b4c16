#include "platform/os/x11/key_choice.h"

std::optional<TKeyChoice> FindKeyTyping(const std::vector<TMappedKey>& keys, char32_t character) {
  if (character == 0) return std::nullopt;
  std::optional<TKeyChoice> shifted;
  for (const TMappedKey& key : keys) {
    if (key.plain == character) return TKeyChoice{key.code, false};
    if (key.shifted == character && !shifted) shifted = TKeyChoice{key.code, true};
  }
  return shifted;
}

unsigned long KeysymTyping(char32_t character) {
  if ((character >= 0x20 && character < 0x7F) || (character >= 0xA0 && character <= 0xFF)) return character;
  return 0x01000000ul + character;
}
