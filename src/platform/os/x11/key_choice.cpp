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
