#include "platform/os/alt_keypad/alt_entry.h"

#include "platform/os/alt_keypad/alt_code.h"

namespace {

bool StartsEntry(TEntryKey key, bool press, TEntryModifiers held) {
  return press && key.kind == TEntryKey::TKind::Digit && held.alt && !held.shift && !held.control && !held.super &&
         !held.level3;
}

}  // namespace

TAltEntry::TStep TAltEntry::Key(TEntryKey key, bool press, TEntryModifiers held) {
  if (!active_) {
    if (!StartsEntry(key, press, held)) return {};
    active_ = true;
    digits_.assign(1, key.digit);
    return {true, true, std::nullopt};
  }
  switch (key.kind) {
    case TEntryKey::TKind::Digit:
      if (press) digits_.push_back(key.digit);
      return {true, true, std::nullopt};
    case TEntryKey::TKind::Alt:
      // A press is the held Alt repeating, or the other Alt joining it: the entry goes on.
      if (press) return {true, true, std::nullopt};
      return End(true, AltCodeCharacter(digits_));
    case TEntryKey::TKind::Other:
      return End(false, std::nullopt);
  }
  return End(false, std::nullopt);
}

void TAltEntry::Abandon() { End(false, std::nullopt); }

TAltEntry::TStep TAltEntry::End(bool taken, std::optional<char32_t> type) {
  active_ = false;
  digits_.clear();
  return {taken, false, type};
}
