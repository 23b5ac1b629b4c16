/*
 * Checks what becomes of keys that arrive while the keyboard is grabbed for an Alt code: which
 * turn into a character, which are sent on, and in what order. A row begins an entry through
 * Start(), passes its keys to Key() and asks CanLetGo(); only if that is true are the outputs
 * fetched with LetGo(). An Alt press after an entry is held back until later keys show whether it
 * belongs to another code, a shortcut or a plain tap.
 */
#include "platform/os/x11/grabbed_keys.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using TKey = TGrabbedKeys::TKey;
using TOutput = TGrabbedKeys::TOutput;
using TAction = TOutput::TAction;

// These codes stay outside 80 to 89, the range Digit() uses, so an expected Press or Release can
// mean one key only.
constexpr unsigned AltCode = 64;
constexpr unsigned X = 53;
constexpr unsigned Y = 29;
constexpr unsigned F = 41;

// The keypad's digit d is key 80 + d; alt: Alt was down when the key came.
TKey Digit(char digit, bool press, bool alt = true) {
  // The digit 5 becomes key 85, the code expected where a digit without Alt is sent on as an
  // ordinary key.
  return {{TEntryKey::TKind::Digit, digit}, press, 80u + static_cast<unsigned>(digit - '0'), {alt}};
}
// The held state is the one from before the key: Alt is not yet down at its own press and still
// down at its release.
TKey Alt(bool press) { return {{TEntryKey::TKind::Alt, 0}, press, AltCode, {!press}}; }
TKey Other(unsigned code, bool press, bool alt) { return {{}, press, code, {alt}}; }

// The field an output does not use is 0, because whole outputs are compared.
TOutput Type(char32_t character) { return {TAction::Type, 0, character}; }
TOutput Press(unsigned code) { return {TAction::Press, code, 0}; }
TOutput Release(unsigned code) { return {TAction::Release, code, 0}; }

// Keys after Alt + 1 3 0 has been typed (the 1 set the grab off), Alt still down.
std::vector<TKey> Entry130() {
  // Begins with the release of 1, as its press has already gone to Start().
  return {Digit('1', false), Digit('3', true), Digit('3', false), Digit('0', true), Digit('0', false)};
}

struct TStreamCase {
  const char* name;
  std::vector<TKey> keys;  // after the first digit, Alt + 1
  // Compared in order and in full, but only in rows where canLetGo is true.
  std::vector<TOutput> outputs;
  bool canLetGo;
};

std::vector<TKey> Join(std::vector<TKey> first, const std::vector<TKey>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

// Once a held-back Alt press has been sent on, its release must follow. In the entry inside a
// shortcut, Release(AltCode) therefore comes before the A, so that the character does not arrive
// with Alt down, and the real release at the end adds nothing. In the last row the 1 from Start()
// and the digits 5, 3, 6 make 1536, which is 6 times 256 and so byte 0.
const TStreamCase StreamCases[] = {
    {"the character on Alt's release", Join(Entry130(), {Alt(false)}), {Type(U'é')}, true},
    {"keys pressed at once after Alt's release come after the character",
     Join(Entry130(), {Alt(false), Other(Y, true, false), Other(Y, false, false)}),
     {Type(U'é'), Press(Y), Release(Y)}, true},
    {"codes back to back: each character, and nothing of their Alt presses",
     Join(Entry130(), {Alt(false), Alt(true), Digit('2', true), Digit('2', false), Digit('0', true),
                       Digit('0', false), Digit('1', true), Digit('1', false), Alt(false)}),
     {Type(U'é'), Type(U'╔')}, true},
    {"while the next entry goes on, the character waits",
     Join(Entry130(), {Alt(false), Alt(true), Digit('6', true)}), {}, false},
    {"Alt down again: the character waits for its release",
     Join(Entry130(), {Alt(false), Alt(true)}), {}, false},
    {"Alt tapped after the entry goes on whole, after the character",
     Join(Entry130(), {Alt(false), Alt(true), Alt(false)}), {Type(U'é'), Press(AltCode), Release(AltCode)}, true},
    {"an Alt shortcut after the entry: Alt goes on around it",
     Join(Entry130(), {Alt(false), Alt(true), Other(F, true, true), Other(F, false, true), Alt(false)}),
     {Type(U'é'), Press(AltCode), Press(F), Release(F), Release(AltCode)}, true},
    {"an entry inside an Alt shortcut: Alt goes up before its character",
     Join(Entry130(), {Alt(false), Alt(true), Other(X, true, true), Other(X, false, true), Digit('6', true),
                       Digit('6', false), Digit('5', true), Digit('5', false), Alt(false)}),
     {Type(U'é'), Press(AltCode), Press(X), Release(X), Release(AltCode), Type(U'A')}, true},
    {"another key ends the entry with nothing typed and goes on; Alt may stay down",
     {Digit('1', false), Other(X, true, true)}, {Press(X)}, true},
    {"the entry's digits released after Alt are taken",
     {Digit('3', true), Digit('0', true), Alt(false), Digit('1', false), Digit('3', false), Digit('0', false)},
     {Type(U'é')}, true},
    {"a digit without Alt after the entry is an ordinary key",
     Join(Entry130(), {Alt(false), Digit('5', true, false), Digit('5', false, false)}),
     {Type(U'é'), Press(85), Release(85)}, true},
    {"a code of no character (1536 is byte 0) types nothing",
     {Digit('5', true), Digit('3', true), Digit('6', true), Alt(false)}, {}, true},
};

TEST(GrabbedKeys, SendsOnCharactersAndKeysInTheOrderPressed) {
  for (const TStreamCase& c : StreamCases) {
    TGrabbedKeys grabbed;
    ASSERT_TRUE(grabbed.Start(Digit('1', true), false)) << c.name;
    for (const TKey& key : c.keys) grabbed.Key(key);
    EXPECT_EQ(grabbed.CanLetGo(), c.canLetGo) << c.name;
    // While a character waits on an unfinished Alt press there is nothing final to compare.
    if (c.canLetGo) {
      EXPECT_EQ(grabbed.LetGo(), c.outputs) << c.name;
    }
  }
}

TEST(GrabbedKeys, StartsOnlyAnEntryOutsideItsOwnWindow) {
  EXPECT_FALSE(TGrabbedKeys().Start(Digit('6', true), true)) << "this program's own window";
  TKey shifted = Digit('6', true);
  // Alt stays held as well, so Shift is the only difference from a digit that would start an
  // entry.
  shifted.held.shift = true;
  EXPECT_FALSE(TGrabbedKeys().Start(shifted, false)) << "Shift with Alt starts no entry";
}

TEST(GrabbedKeys, LetGoStartsAfreshAndAbandonDropsWhatWaits) {
  TGrabbedKeys grabbed;
  ASSERT_TRUE(grabbed.Start(Digit('6', true), false));
  grabbed.Key(Digit('5', true));
  grabbed.Key(Alt(false));
  grabbed.Key(Other(Y, true, false));
  // The character was completed before the next key was pressed and must come out before it.
  EXPECT_EQ(grabbed.LetGo(), (std::vector<TOutput>{Type(U'A'), Press(Y)}));
  EXPECT_TRUE(grabbed.LetGo().empty()) << "each goes once";
  ASSERT_TRUE(grabbed.Start(Digit('6', true), false));
  grabbed.Key(Digit('5', true));
  grabbed.Key(Alt(false));
  // The entry is already complete here, so this drops a waiting character and not just digits.
  grabbed.Abandon();
  EXPECT_TRUE(grabbed.LetGo().empty());
  EXPECT_TRUE(grabbed.CanLetGo());
}

}  // namespace
