/*
 * Checks how digits typed with Alt held become one character, first as a table from digit strings
 * to characters, then key by key. The second part feeds each row's keys to one TAltEntry and
 * compares its answers after every key: whether the key is taken, whether the keyboard stays held
 * and what to type. The entry remembers its digits between keys, so the order of a row's steps
 * matters. Releasing Alt completes an entry, while another key or Abandon() drops it.
 */
#include "platform/os/x11/alt_entry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/os/x11/alt_code.h"

namespace {

using TKey = TAltEntry::TKey;

struct TCodeCase {
  const char* name;
  const char* digits;
  std::optional<char32_t> character;
};

// A leading zero chooses code page 1252, otherwise 850 applies, and the number counts modulo 256.
// So 321 is 65, an A, and 0384 is 128 in code page 1252, the Euro, where a plain 128 gives Ç.
// Twenty nines leave 255, since 10 to the 20th is a multiple of 256.
const TCodeCase CodeCases[] = {
    {"no digit", "", std::nullopt},
    {"letter of code page 850", "65", U'A'},
    {"accented letter of code page 850", "130", U'é'},
    {"code page 850's 128", "128", U'Ç'},
    {"control code 1 as its symbol", "1", U'☺'},
    {"control code 31 as its symbol", "31", U'▼'},
    {"127 as its symbol", "127", U'⌂'},
    {"shade", "176", U'░'},
    {"double box corner", "201", U'╔'},
    {"no-break space", "255", U'\u00A0'},
    {"leading zero: code page 1252's Euro", "0128", U'€'},
    {"leading zero: é of code page 1252", "0233", U'é'},
    {"leading zeros count once", "00065", U'A'},
    {"leading zero: a 1252 control code types nothing", "013", std::nullopt},
    {"leading zero: an unassigned 1252 byte types nothing", "0129", std::nullopt},
    {"zero alone types nothing", "0", std::nullopt},
    {"256 is byte 0: nothing", "256", std::nullopt},
    {"above 255 modulo 256", "321", U'A'},
    {"above 255 with a leading zero", "0384", U'€'},
    {"twenty nines do not overflow (255)", "99999999999999999999", U'\u00A0'},
};

TEST(AltCodeCharacter, GivesTheCharacterOfEachCode) {
  for (const TCodeCase& c : CodeCases) {
    EXPECT_EQ(AltCodeCharacter(c.digits), c.character) << c.name;
  }
}

// One key the grab brought, and what the entry must answer.
struct TStepRow {
  TKey key;
  // The character '0' to '9', or 0 for a key that is not a digit.
  char digit;
  bool ownWindow;
  // False means the key goes on to the window it was meant for.
  bool taken;
  // True while the entry runs and false on the key that ends it, so Alt's release can be taken and
  // still give the keyboard back.
  bool holdKeyboard;
  std::optional<char32_t> type;
};

struct TEntryCase {
  const char* name;
  std::vector<TStepRow> steps;
};

// Taking a key and typing are separate answers: after a lone 0, Alt's release is taken though
// nothing is typed. In the last row, a 65 left over from the first entry would make the second one
// 650128, which has no leading zero and would not give the Euro.
const TEntryCase EntryCases[] = {
    {"a code typed on Alt's release",
     {{TKey::DigitPress, '1', false, true, true, std::nullopt},
      {TKey::DigitRelease, '1', false, true, true, std::nullopt},
      {TKey::DigitPress, '3', false, true, true, std::nullopt},
      {TKey::DigitPress, '0', false, true, true, std::nullopt},
      {TKey::AltRelease, 0, false, true, false, U'é'}}},
    {"the first digit in this program's own window goes on to it",
     {{TKey::DigitPress, '6', true, false, false, std::nullopt},
      {TKey::DigitPress, '5', true, false, false, std::nullopt}}},
    {"another key ends the entry and goes on; nothing typed",
     {{TKey::DigitPress, '1', false, true, true, std::nullopt},
      {TKey::OtherPress, 0, false, false, false, std::nullopt},
      {TKey::AltRelease, 0, false, false, false, std::nullopt}}},
    {"a release of another key ends it too",
     {{TKey::DigitPress, '2', false, true, true, std::nullopt},
      {TKey::OtherRelease, 0, false, false, false, std::nullopt}}},
    {"a code of no character is taken, types nothing",
     {{TKey::DigitPress, '0', false, true, true, std::nullopt},
      {TKey::AltRelease, 0, false, true, false, std::nullopt}}},
    {"keys outside an entry go on",
     {{TKey::AltRelease, 0, false, false, false, std::nullopt},
      {TKey::DigitRelease, '1', false, false, false, std::nullopt},
      {TKey::OtherPress, 0, false, false, false, std::nullopt}}},
    {"a second entry starts afresh",
     {{TKey::DigitPress, '6', false, true, true, std::nullopt},
      {TKey::DigitPress, '5', false, true, true, std::nullopt},
      {TKey::AltRelease, 0, false, true, false, U'A'},
      {TKey::DigitPress, '0', false, true, true, std::nullopt},
      {TKey::DigitPress, '1', false, true, true, std::nullopt},
      {TKey::DigitPress, '2', false, true, true, std::nullopt},
      {TKey::DigitPress, '8', false, true, true, std::nullopt},
      {TKey::AltRelease, 0, false, true, false, U'€'}}},
};

TEST(AltEntry, TakesTheDigitsUntilAltIsReleased) {
  for (const TEntryCase& c : EntryCases) {
    // One entry lasts for the whole case, as its state must carry over from step to step.
    TAltEntry entry;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const TStepRow& row = c.steps[i];
      const TAltEntry::TStep step = entry.Key(row.key, row.digit, row.ownWindow);
      EXPECT_EQ(step.taken, row.taken) << c.name << ", step " << i;
      EXPECT_EQ(step.holdKeyboard, row.holdKeyboard) << c.name << ", step " << i;
      EXPECT_EQ(step.type, row.type) << c.name << ", step " << i;
    }
  }
}

TEST(AltEntry, AbandonedEntryTypesNothingAndTheNextStartsAfresh) {
  TAltEntry entry;
  entry.Key(TKey::DigitPress, '1');
  entry.Key(TKey::DigitPress, '3');
  entry.Abandon();
  EXPECT_FALSE(entry.Active());
  // With the entry gone, this release is an ordinary key and goes on.
  EXPECT_FALSE(entry.Key(TKey::AltRelease).taken);
  entry.Key(TKey::DigitPress, '6');
  entry.Key(TKey::DigitPress, '5');
  // Had the abandoned 1 and 3 stayed, the code would be 1365, which is 85 modulo 256 and not the
  // 65 of an A.
  EXPECT_EQ(entry.Key(TKey::AltRelease).type, U'A');
}

}  // namespace
