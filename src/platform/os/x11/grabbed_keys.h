#pragma once

#include <optional>
#include <vector>

#include "alt_keypad/alt_entry.h"

// Every key that the held keyboard brings, from an entry's first digit until the keyboard can be let go. Keys
// pressed after Alt's release, and further entries typed back to back, wait here while the keyboard is held; once it
// is let go, the characters and the other keys are sent on in the order they were pressed, and no character while
// Alt is down (neither held by the user nor sent on).
class TGrabbedKeys {
 public:
  struct TKey {
    TEntryKey key;
    bool press = true;
    unsigned code = 0;
    TEntryModifiers held;
  };
  struct TOutput {
    enum class TAction { Type, Press, Release };
    TAction action = TAction::Type;
    unsigned code = 0;       // the key to press or release
    char32_t character = 0;  // the character to type
    bool operator==(const TOutput&) const = default;
  };

  // The key that set the passive grab off. False, and nothing held, where it starts no entry, and in this program's
  // own window: the key goes on at once.
  bool Start(const TKey& key, bool ownWindow);
  void Key(const TKey& key);
  // No entry going on, and Alt up if a character waits: the keyboard may be let go.
  bool CanLetGo() const;
  // The keyboard is let go: what waited, in the order to send it. Keys after it go on by themselves.
  std::vector<TOutput> LetGo();
  // The keyboard was taken from us: the entry and everything waiting are dropped.
  void Abandon();

 private:
  void Digit(const TKey& key);
  void Alt(const TKey& key);
  void Other(const TKey& key);
  void SendOn(const TKey& key);
  void ShowPendingAlt();
  void Release(unsigned code) { outputs_.push_back({TOutput::TAction::Release, code, 0}); }

  TAltEntry entry_;
  std::vector<TOutput> outputs_;
  std::vector<unsigned> takenDigits_;  // pressed into an entry: their releases are taken too
  bool altDown_ = false;
  // An Alt press not sent on yet: dropped if an entry follows, sent on before any other key.
  std::optional<unsigned> pendingAlt_;
  // An Alt press that was sent on and whose release must be too.
  std::optional<unsigned> shownAlt_;
};
