/*
 * Checks how a character finds a key to type it: FindKeyTyping picks a key already on the map,
 * KeysymTyping names the keysym for a character, and TSpareKeys lends empty keys to characters and
 * takes them back. The maps are written out by hand and each time is passed in as an offset from
 * T0, so no test sleeps to let a key rest. The loans build up inside one TSpareKeys, so the order
 * of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

#include "platform/os/x11/key_choice.h"
#include "platform/os/x11/spare_keys.h"

namespace {

// A few keys of a US keyboard and some empty ones.
const std::vector<TMappedKey> Keyboard = {
    {24, U'q', U'Q', false}, {38, U'a', U'A', false}, {10, U'1', U'!', false}, {87, U'1', 0, false},
    {200, 0, 0, true},       {254, 0, 0, true},       {253, 0, 0, true},       {50, 0, 0, false},
};

struct TChoiceCase {
  const char* name;
  char32_t character;
  // Empty when no key should be found; shift is then not compared.
  std::optional<unsigned> code;
  bool shift;
};

const TChoiceCase ChoiceCases[] = {
    {"on a key without Shift", U'a', 38, false},
    {"on a key with Shift", U'A', 38, true},
    {"the first key that types it alone", U'1', 10, false},
    {"Shift's level only", U'!', 10, true},
    {"not on the map", U'é', std::nullopt, false},
    {"nothing for no character", 0, std::nullopt, false},
};

TEST(FindKeyTyping, PrefersAKeyWithoutShift) {
  for (const TChoiceCase& c : ChoiceCases) {
    const auto choice = FindKeyTyping(Keyboard, c.character);
    // Fatal, because the lines below dereference both optionals and need them to agree.
    ASSERT_EQ(choice.has_value(), c.code.has_value()) << c.name;
    if (!choice) continue;
    EXPECT_EQ(choice->code, *c.code) << c.name;
    EXPECT_EQ(choice->shift, c.shift) << c.name;
  }
  // Z needs Shift on both keys, so map order decides and 30 wins over 52.
  const std::vector<TMappedKey> shiftFirst = {{30, U'x', U'Z', false}, {52, U'z', U'Z', false}};
  EXPECT_EQ(FindKeyTyping(shiftFirst, U'Z')->code, 30u) << "the first Shift level, when no key types it alone";
  // Here 30 types Z with Shift and 60 types it alone, so a search may not stop at its first match.
  const std::vector<TMappedKey> plainLater = {{30, U'x', U'Z', false}, {60, U'Z', 0, false}};
  EXPECT_FALSE(FindKeyTyping(plainLater, U'Z')->shift) << "a later key without Shift beats an earlier one with it";
}

struct TKeysymCase {
  const char* name;
  char32_t character;
  unsigned long keysym;
};

// Latin-1 characters keep their code point as keysym; the others get 0x1000000 plus the code
// point, so U+2500 gives 0x1002500.
const TKeysymCase KeysymCases[] = {
    {"ASCII as itself", U'A', 0x41},
    {"Latin-1 as itself", U'é', 0xE9},
    {"no-break space as itself", U'\u00A0', 0xA0},
    {"box drawing, not horizconnector", U'─', 0x1002500},
    {"corner, not topleftradical", U'┌', 0x100250C},
    {"vertical line, not vertconnector", U'│', 0x1002502},
    {"shade, not checkerboard", U'▒', 0x1002592},
    {"per mille, not permille", U'‰', 0x1002030},
    {"black rectangle, not filledrectbullet", U'▬', 0x10025AC},
    {"triangles, not filledtribullets", U'▲', 0x10025B2},
    {"Euro sign", U'€', 0x10020AC},
};

TEST(KeysymTyping, GivesLatin1ItsOwnAndEverythingElseItsUnicodeKeysym) {
  for (const TKeysymCase& c : KeysymCases) EXPECT_EQ(KeysymTyping(c.character), c.keysym) << c.name;
}

using TClock = TSpareKeys::TClock;
const TClock::time_point T0{};
constexpr std::chrono::milliseconds Millisecond{1};

TEST(SpareKeys, KeepsEachCharacterOnItsKeyAndBorrowsEmptyKeysHighestFirst) {
  TSpareKeys spares;
  // The map lists its empty keys as 200, 254, 253, so getting 254 and then 253 shows that the code
  // decides, not the position.
  EXPECT_EQ(spares.Borrow(Keyboard, U'é', T0), 254u);
  EXPECT_EQ(spares.Borrow(Keyboard, U'€', T0), 253u);
  EXPECT_EQ(spares.Holding(U'é'), 254u);
  EXPECT_EQ(spares.Holding(U'€'), 253u);
  EXPECT_EQ(spares.Holding(U'╔'), std::nullopt);
  EXPECT_TRUE(spares.IsBorrowed(253));
  EXPECT_FALSE(spares.IsBorrowed(200));
  EXPECT_FALSE(spares.IsBorrowed(50)) << "a key with no character but not empty is never borrowed";
}

TEST(SpareKeys, GivesTheLeastRecentlyUsedKeyANewCharacterOnlyOnceItHasRested) {
  TSpareKeys spares;
  spares.Borrow(Keyboard, U'é', T0);                       // 254
  spares.Borrow(Keyboard, U'€', T0 + Millisecond);         // 253
  spares.Used(254, T0 + 2 * Millisecond);                  // é again: € is now the oldest
  EXPECT_EQ(spares.Borrow(Keyboard, U'╔', T0 + 3 * Millisecond), 200u) << "none has rested: a new key";
  // Exactly Rest after €'s only use at 1 ms. é's key was last used at 2 ms and ╔'s at 3 ms, so 253
  // alone has rested, and the limit itself counts as rested.
  const TClock::time_point rested = T0 + Millisecond + TSpareKeys::Rest;
  EXPECT_EQ(spares.Borrow(Keyboard, U'☺', rested), 253u) << "€'s key, used longest ago, once rested";
  EXPECT_EQ(spares.Holding(U'☺'), 253u);
  EXPECT_EQ(spares.Holding(U'€'), std::nullopt);
  // ☺ replaced € on 253 instead of adding a loan, which leaves 254, 253 and 200.
  EXPECT_EQ(spares.Loans().size(), 3u);
}

TEST(SpareKeys, ReusesTheOldestWhenNoEmptyKeyIsLeftAndReturnsAllAtTheEnd) {
  const std::vector<TMappedKey> oneEmpty = {{38, U'a', U'A', false}, {250, 0, 0, true}};
  TSpareKeys spares;
  EXPECT_EQ(spares.Borrow(oneEmpty, U'é', T0), 250u);
  EXPECT_EQ(spares.Borrow(oneEmpty, U'€', T0 + Millisecond), 250u) << "the only one, though it has not rested";
  EXPECT_EQ(spares.Holding(U'€'), 250u);
  // Lent twice but listed once: a loan belongs to the key, not to the call.
  EXPECT_EQ(spares.ReturnAll(), std::vector<unsigned>{250});
  EXPECT_TRUE(spares.Loans().empty());
  const std::vector<TMappedKey> noneEmpty = {{38, U'a', U'A', false}};
  // With no empty key and no earlier loan to take over, there is nothing to lend.
  EXPECT_EQ(TSpareKeys().Borrow(noneEmpty, U'é', T0), std::nullopt);
}

}  // namespace
