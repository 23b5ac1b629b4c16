#include "platform/os/x11/alt_entry.h"

#include "platform/os/x11/alt_code.h"

TAltEntry::TStep TAltEntry::Key(TKey key, char digit, bool ownWindow) {
  if (!active_) {
    if (key != TKey::DigitPress || ownWindow) return {};
    active_ = true;
    digits_.assign(1, digit);
    return {true, true, std::nullopt};
  }
  switch (key) {
    case TKey::DigitPress:
      digits_.push_back(digit);
      return {true, true, std::nullopt};
    case TKey::DigitRelease:
      return {true, true, std::nullopt};
    case TKey::AltRelease:
      return End(true, AltCodeCharacter(digits_));
    case TKey::OtherPress:
    case TKey::OtherRelease:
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
