#include <gtest/gtest.h>

#include <algorithm>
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
    ASSERT_EQ(choice.has_value(), c.code.has_value()) << c.name;
    if (!choice) continue;
    EXPECT_EQ(choice->code, *c.code) << c.name;
    EXPECT_EQ(choice->shift, c.shift) << c.name;
  }
  const std::vector<TMappedKey> shiftFirst = {{30, U'x', U'Z', false}, {52, U'z', U'Z', false}};
  EXPECT_EQ(FindKeyTyping(shiftFirst, U'Z')->code, 30u) << "the first Shift level, when no key types it alone";
  const std::vector<TMappedKey> plainLater = {{30, U'x', U'Z', false}, {60, U'Z', 0, false}};
  EXPECT_FALSE(FindKeyTyping(plainLater, U'Z')->shift) << "a later key without Shift beats an earlier one with it";
}

using TClock = TSpareKeys::TClock;
const TClock::time_point T0{};
constexpr std::chrono::seconds Second{1};

TEST(SpareKeys, LendsEmptyKeysHighestFirstAndNeverTwice) {
  TSpareKeys spares;
  EXPECT_EQ(spares.Lend(Keyboard, 1, T0 + Second), 254u);
  EXPECT_EQ(spares.Lend(Keyboard, 2, T0 + Second), 253u);
  EXPECT_EQ(spares.Lend(Keyboard, 3, T0 + Second), 200u);
  EXPECT_EQ(spares.Lend(Keyboard, 4, T0 + Second), std::nullopt) << "all lent";
  EXPECT_TRUE(spares.IsLent(253));
  EXPECT_FALSE(spares.IsLent(38));
}

TEST(SpareKeys, AKeyGoesBackOnlyWhenItsLastUseIsConfirmed) {
  TSpareKeys spares;
  ASSERT_EQ(spares.Lend(Keyboard, 1, T0 + 10 * Second), 254u);
  spares.Reuse(254, 2, T0 + 10 * Second);
  EXPECT_TRUE(spares.Confirm(1).empty()) << "the first use confirmed, the second still on its way";
  EXPECT_TRUE(spares.IsLent(254));
  EXPECT_EQ(spares.Confirm(2), std::vector<unsigned>{254});
  EXPECT_FALSE(spares.IsLent(254));
  EXPECT_EQ(spares.Lend(Keyboard, 3, T0 + Second), 254u) << "lent again once back";
}

TEST(SpareKeys, ExpiresWhatNobodyConfirmsAndReturnsAllAtTheEnd) {
  TSpareKeys spares;
  spares.Lend(Keyboard, 1, T0 + 2 * Second);
  spares.Lend(Keyboard, 2, T0 + 10 * Second);
  EXPECT_EQ(spares.NextDeadline(), T0 + 2 * Second);
  EXPECT_TRUE(spares.Expire(T0 + Second).empty());
  EXPECT_EQ(spares.Expire(T0 + 2 * Second), std::vector<unsigned>{254});
  EXPECT_EQ(spares.NextDeadline(), T0 + 10 * Second);
  spares.Reuse(253, 3, T0 + 5 * Second);
  EXPECT_EQ(spares.NextDeadline(), T0 + 10 * Second) << "a reuse never shortens a loan";
  spares.Lend(Keyboard, 4, T0 + 10 * Second);
  auto all = spares.ReturnAll();
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (std::vector<unsigned>{253, 254}));
  EXPECT_EQ(spares.NextDeadline(), std::nullopt);
}

}  // namespace
