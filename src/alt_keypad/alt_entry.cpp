#include "alt_keypad/alt_entry.h"

namespace {

bool StartsEntry(TEntryKey key, bool press, TEntryModifiers held) {
  return press && key.kind == TEntryKey::TKind::Digit && held.alt && !held.shift && !held.control && !held.super &&
         !held.level3;
}

std::size_t DigitIndex(TEntryKey key) { return static_cast<std::size_t>(key.digit - '0'); }

// A press right after the same digit's release: the held key repeating as a release and press pair.
bool RepeatsAfterRelease(TEntryKey key, std::optional<TAltEntry::TClock::time_point> arrived,
                         const std::optional<std::pair<char, TAltEntry::TClock::time_point>>& lastRelease) {
  return arrived && lastRelease && lastRelease->first == key.digit &&
         *arrived - lastRelease->second <= TAltEntry::RepeatPairGap;
}

}  // namespace

TAltEntry::TStep TAltEntry::Key(TEntryKey key, bool press, TEntryModifiers held,
                                std::optional<TClock::time_point> arrived) {
  const std::optional<std::pair<char, TClock::time_point>> lastRelease = lastRelease_;
  lastRelease_.reset();
  if (!active_) {
    if (!StartsEntry(key, press, held)) return {};
    active_ = true;
    digits_.Start(key.digit);
    down_.set(DigitIndex(key));
    return {true, true, std::nullopt};
  }
  switch (key.kind) {
    case TEntryKey::TKind::Digit:
      if (!press) {
        down_.reset(DigitIndex(key));
        if (arrived) lastRelease_.emplace(key.digit, *arrived);
        return {true, true, std::nullopt};
      }
      if (!down_.test(DigitIndex(key)) && !RepeatsAfterRelease(key, arrived, lastRelease)) digits_.Add(key.digit);
      down_.set(DigitIndex(key));
      return {true, true, std::nullopt};
    case TEntryKey::TKind::Alt:
      // A press is the held Alt repeating, or the other Alt joining it: the entry goes on.
      if (press) return {true, true, std::nullopt};
      return End(true, digits_.Character());
    case TEntryKey::TKind::Other:
      return End(false, std::nullopt);
  }
  return End(false, std::nullopt);
}

void TAltEntry::Abandon() { End(false, std::nullopt); }

TAltEntry::TStep TAltEntry::End(bool taken, std::optional<char32_t> type) {
  active_ = false;
  digits_.Clear();
  down_.reset();
  // The last digit released, too: a disengaged optional of plain values, whose bytes may all go.
  lastRelease_.reset();
  WipeBytes(&lastRelease_, sizeof lastRelease_);
  return {taken, false, type};
}
