/*
 * Checks the Alt + keypad entry from its parts up to whole key sequences. Tables drive the first
 * tests: digits to a character, keysyms to a kind of key, then sequences of keys to what the entry
 * takes and types. The steps of a sequence share one TAltEntry, so their order is part of the
 * case, while the next case starts with a new one. The last tests cover an entry that is given up
 * and the bytes that stay in memory once an entry has ended.
 */
#include "alt_keypad/alt_entry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "alt_keypad/alt_code.h"
#include "alt_keypad/entry_digits.h"
#include "alt_keypad/entry_key.h"

namespace {

// The digits are a string and not a number, because a leading zero changes which code page is
// read.
struct TCodeCase {
  const char* name;
  const char* digits;
  // Empty where the code must type nothing.
  std::optional<char32_t> character;
};

// Without a leading zero the code is read in code page 850, with one in code page 1252: 128 is Ç
// and 0128 is €. The number counts modulo 256, so 321 becomes 65, 'A', and 0384 becomes 128 and
// still reads as €. Twenty nines are one less than a multiple of 256, which leaves 255; a sum that
// saturated or overflowed on the way could end at another byte.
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
    // EXPECT lets the loop go on after a failing row, and the name tells which row it was.
    EXPECT_EQ(AltCodeCharacter(c.digits), c.character) << c.name;
  }
}

struct TKeysymCase {
  const char* name;
  std::uint32_t keysym;
  TEntryKey::TKind kind;
  // The digit's character, '0' to '9'; the number 0, not '0', for a key that is no digit.
  char digit;
};

// With Num Lock on the keysyms run in order, 0xFFB0 for 0 up to 0xFFB9 for 9. With it off they do
// not: 0xFF9C is 1, 0xFF9D is 5, 0xFF9A is 9 and 0xFF9E is 0, so the digit cannot be had by
// subtraction. The top row's '1' and the arrow block's End carry the same meaning to a user but
// have keysyms of their own, and must stay Other.
const TKeysymCase KeysymCases[] = {
    {"KP_0, Num Lock on", 0xFFB0, TEntryKey::TKind::Digit, '0'},
    {"KP_9, Num Lock on", 0xFFB9, TEntryKey::TKind::Digit, '9'},
    {"KP_Insert, Num Lock off", 0xFF9E, TEntryKey::TKind::Digit, '0'},
    {"KP_End, Num Lock off", 0xFF9C, TEntryKey::TKind::Digit, '1'},
    {"KP_Begin, Num Lock off", 0xFF9D, TEntryKey::TKind::Digit, '5'},
    {"KP_Prior, Num Lock off", 0xFF9A, TEntryKey::TKind::Digit, '9'},
    {"the top row's 1 is no keypad digit", '1', TEntryKey::TKind::Other, 0},
    {"KP_Decimal is no digit", 0xFFAE, TEntryKey::TKind::Other, 0},
    {"KP_Delete is no digit", 0xFF9F, TEntryKey::TKind::Other, 0},
    {"End of the arrow block is no digit", 0xFF57, TEntryKey::TKind::Other, 0},
    {"Alt_L", 0xFFE9, TEntryKey::TKind::Alt, 0},
    {"Alt_R where the layout makes it Alt", 0xFFEA, TEntryKey::TKind::Alt, 0},
    {"Meta_L", 0xFFE7, TEntryKey::TKind::Alt, 0},
    {"AltGr as ISO_Level3_Shift is no Alt", 0xFE03, TEntryKey::TKind::Other, 0},
    {"Control_L", 0xFFE3, TEntryKey::TKind::Other, 0},
};

TEST(EntryKeyOfKeysym, TellsDigitsAltAndOtherKeys) {
  for (const TKeysymCase& c : KeysymCases) {
    const TEntryKey key = EntryKeyOfKeysym(c.keysym);
    EXPECT_EQ(key.kind, c.kind) << c.name;
    EXPECT_EQ(key.digit, c.digit) << c.name;
  }
}

// Shorthands for the table: a key pressed (+) or released (-), and the modifiers held.
constexpr TEntryKey Digit(char digit) { return {TEntryKey::TKind::Digit, digit}; }
// The digit is the number 0, as EntryKeyOfKeysym gives it for keys that are no digits.
constexpr TEntryKey Alt{TEntryKey::TKind::Alt, 0};
constexpr TEntryKey Other{TEntryKey::TKind::Other, 0};
constexpr TEntryModifiers Nothing{};
// The flags go by position: Alt, Shift, Ctrl, Super, Level 3. A new order of the fields in
// TEntryModifiers would still compile and change what these constants mean.
constexpr TEntryModifiers AltHeld{true, false, false, false, false};
constexpr TEntryModifiers AltShift{true, true, false, false, false};
constexpr TEntryModifiers AltCtrl{true, false, true, false, false};
constexpr TEntryModifiers AltSuper{true, false, false, true, false};
constexpr TEntryModifiers AltLevel3{true, false, false, false, true};
constexpr TEntryModifiers Level3{false, false, false, false, true};

// One key that reached the route, and what the entry must answer.
struct TStepRow {
  TEntryKey key;
  bool press;
  // The modifiers from before this key: Alt's own press comes with Nothing, its release still with
  // AltHeld.
  TEntryModifiers held;
  // True when the entry keeps the key from the program in front.
  bool taken;
  // What this step must type; in these rows only a release of Alt has one.
  std::optional<char32_t> type;
  // When the key arrived, in ms from the case's start, where the route tells; -1 where it does not.
  int arrivedMs = -1;
};

struct TEntryCase {
  const char* name;
  // Fed in this order to one entry.
  std::vector<TStepRow> steps;
};

// The numbers show why repeats must not count. Alt 6 with 5 held would be 6555, which is 155
// modulo 256, instead of 65, 'A'; 1 held, then 3 and 0, would be 11310 instead of 130, 'é'.
// Without arrival times, a press with no release before it is a repeat. With them, a release and
// press of the same digit at 650 ms, or 10 ms apart at 690 and 700, is one too. The 3 released and
// the 0 pressed at 200 ms are different digits, so both count.
const TEntryCase EntryCases[] = {
    {"a code typed on Alt's release, which is taken",
     {{Alt, true, Nothing, false, std::nullopt},
      {Digit('1'), true, AltHeld, true, std::nullopt},
      {Digit('1'), false, AltHeld, true, std::nullopt},
      {Digit('3'), true, AltHeld, true, std::nullopt},
      {Digit('0'), true, AltHeld, true, std::nullopt},
      {Digit('0'), false, AltHeld, true, std::nullopt},
      {Alt, false, AltHeld, true, U'é'}}},
    {"Alt alone goes on, press and release",
     {{Alt, true, Nothing, false, std::nullopt}, {Alt, false, AltHeld, false, std::nullopt}}},
    {"keypad digits without Alt go on",
     {{Digit('6'), true, Nothing, false, std::nullopt},
      {Digit('6'), false, Nothing, false, std::nullopt},
      {Digit('5'), true, Nothing, false, std::nullopt}}},
    {"Ctrl with Alt starts nothing", {{Digit('6'), true, AltCtrl, false, std::nullopt}}},
    {"Super with Alt starts nothing", {{Digit('6'), true, AltSuper, false, std::nullopt}}},
    {"Shift with Alt starts nothing", {{Digit('6'), true, AltShift, false, std::nullopt}}},
    {"AltGr as Level 3 starts nothing",
     {{Digit('6'), true, Level3, false, std::nullopt}, {Digit('6'), true, AltLevel3, false, std::nullopt}}},
    {"another key ends the entry and goes on; Alt's release then goes on too",
     {{Digit('1'), true, AltHeld, true, std::nullopt},
      {Other, true, AltHeld, false, std::nullopt},
      {Other, false, AltHeld, false, std::nullopt},
      {Alt, false, AltHeld, false, std::nullopt}}},
    {"a release of another key ends it too",
     {{Digit('2'), true, AltHeld, true, std::nullopt}, {Other, false, AltHeld, false, std::nullopt}}},
    {"a repeated or second Alt press keeps the entry",
     {{Digit('6'), true, AltHeld, true, std::nullopt},
      {Alt, true, AltHeld, true, std::nullopt},
      {Digit('5'), true, AltHeld, true, std::nullopt},
      {Alt, false, AltHeld, true, U'A'}}},
    {"a held digit repeating counts once: Alt 6 with 5 held is 65",
     {{Digit('6'), true, AltHeld, true, std::nullopt},
      {Digit('6'), false, AltHeld, true, std::nullopt},
      {Digit('5'), true, AltHeld, true, std::nullopt},
      {Digit('5'), true, AltHeld, true, std::nullopt},
      {Digit('5'), true, AltHeld, true, std::nullopt},
      {Digit('5'), false, AltHeld, true, std::nullopt},
      {Alt, false, AltHeld, true, U'A'}}},
    {"the first digit held counts once: Alt 1 held, then 3 0, is 130",
     {{Digit('1'), true, AltHeld, true, std::nullopt},
      {Digit('1'), true, AltHeld, true, std::nullopt},
      {Digit('3'), true, AltHeld, true, std::nullopt},
      {Digit('1'), true, AltHeld, true, std::nullopt},
      {Digit('1'), false, AltHeld, true, std::nullopt},
      {Digit('0'), true, AltHeld, true, std::nullopt},
      {Alt, false, AltHeld, true, U'é'}}},
    {"a held zero after 1 3 counts once: 130",
     {{Digit('1'), true, AltHeld, true, std::nullopt},
      {Digit('3'), true, AltHeld, true, std::nullopt},
      {Digit('0'), true, AltHeld, true, std::nullopt},
      {Digit('0'), true, AltHeld, true, std::nullopt},
      {Digit('0'), true, AltHeld, true, std::nullopt},
      {Alt, false, AltHeld, true, U'é'}}},
    {"repeats as release and press pairs at once count once: Alt 6 with 5 held is 65",
     {{Digit('6'), true, AltHeld, true, std::nullopt, 0},
      {Digit('6'), false, AltHeld, true, std::nullopt, 80},
      {Digit('5'), true, AltHeld, true, std::nullopt, 150},
      {Digit('5'), false, AltHeld, true, std::nullopt, 650},
      {Digit('5'), true, AltHeld, true, std::nullopt, 650},
      {Digit('5'), false, AltHeld, true, std::nullopt, 690},
      {Digit('5'), true, AltHeld, true, std::nullopt, 700},
      {Digit('5'), false, AltHeld, true, std::nullopt, 800},
      {Alt, false, AltHeld, true, U'A', 900}}},
    {"a digit pressed again a moment after its release counts twice: 0 0 6 5 is A",
     {{Digit('0'), true, AltHeld, true, std::nullopt, 0},
      {Digit('0'), false, AltHeld, true, std::nullopt, 40},
      {Digit('0'), true, AltHeld, true, std::nullopt, 60},
      {Digit('0'), false, AltHeld, true, std::nullopt, 100},
      {Digit('6'), true, AltHeld, true, std::nullopt, 200},
      {Digit('5'), true, AltHeld, true, std::nullopt, 300},
      {Alt, false, AltHeld, true, U'A', 400}}},
    {"a pair is a repeat only of the digit released last: 1 3 0 with 3 up as 0 goes down is 130",
     {{Digit('1'), true, AltHeld, true, std::nullopt, 0},
      {Digit('3'), true, AltHeld, true, std::nullopt, 100},
      {Digit('3'), false, AltHeld, true, std::nullopt, 200},
      {Digit('0'), true, AltHeld, true, std::nullopt, 200},
      {Alt, false, AltHeld, true, U'é', 300}}},
    {"a digit released and pressed again counts twice: 0 0 6 5 is A",
     {{Digit('0'), true, AltHeld, true, std::nullopt},
      {Digit('0'), false, AltHeld, true, std::nullopt},
      {Digit('0'), true, AltHeld, true, std::nullopt},
      {Digit('0'), false, AltHeld, true, std::nullopt},
      {Digit('6'), true, AltHeld, true, std::nullopt},
      {Digit('5'), true, AltHeld, true, std::nullopt},
      {Alt, false, AltHeld, true, U'A'}}},
    {"a code of no character is taken, types nothing",
     {{Digit('0'), true, AltHeld, true, std::nullopt}, {Alt, false, AltHeld, true, std::nullopt}}},
    {"a digit's release alone starts nothing", {{Digit('1'), false, AltHeld, false, std::nullopt}}},
    {"a second entry starts afresh",
     {{Digit('6'), true, AltHeld, true, std::nullopt},
      {Digit('5'), true, AltHeld, true, std::nullopt},
      {Alt, false, AltHeld, true, U'A'},
      {Digit('0'), true, AltHeld, true, std::nullopt},
      {Digit('1'), true, AltHeld, true, std::nullopt},
      {Digit('2'), true, AltHeld, true, std::nullopt},
      {Digit('8'), true, AltHeld, true, std::nullopt},
      {Alt, false, AltHeld, true, U'€'}}},
};

TEST(AltEntry, TakesTheDigitsUntilAltIsReleased) {
  for (const TEntryCase& c : EntryCases) {
    // New for the case, so that digits left by a failing case cannot spoil the next.
    TAltEntry entry;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const TStepRow& row = c.steps[i];
      // 0 is a real arrival, which is why the mark for "not told" is negative; 650 becomes the
      // clock's epoch plus 650 ms.
      const std::optional<TAltEntry::TClock::time_point> arrived =
          row.arrivedMs < 0 ? std::nullopt
                            : std::optional(TAltEntry::TClock::time_point{} + std::chrono::milliseconds(row.arrivedMs));
      const TAltEntry::TStep step = entry.Key(row.key, row.press, row.held, arrived);
      EXPECT_EQ(step.taken, row.taken) << c.name << ", step " << i;
      // Active() is asked after Key(), so the keyboard must be held exactly while the entry is
      // still open after this step.
      EXPECT_EQ(step.holdKeyboard, entry.Active()) << c.name << ", step " << i;
      EXPECT_EQ(step.type, row.type) << c.name << ", step " << i;
    }
  }
}

// The given-up 1 and 3 must be gone before the next digits: left in place, they would make 1365,
// which is 85 modulo 256 and types 'U' instead of 'A'.
TEST(AltEntry, AbandonedEntryTypesNothingAndTheNextStartsAfresh) {
  TAltEntry entry;
  entry.Key(Digit('1'), true, AltHeld);
  entry.Key(Digit('3'), true, AltHeld);
  entry.Abandon();
  EXPECT_FALSE(entry.Active());
  // With no entry open, Alt's release belongs to the program in front again.
  EXPECT_FALSE(entry.Key(Alt, false, AltHeld).taken);
  entry.Key(Digit('6'), true, AltHeld);
  entry.Key(Digit('5'), true, AltHeld);
  EXPECT_EQ(entry.Key(Alt, false, AltHeld).type, U'A');
}

// What an entry holds once it has ended: no digit of the code (a PIN typed as one, say) stays in the memory of a route
// that runs for the whole session.
TEST(AltEntry, KeepsNoTraceOfAnEndedEntryInItsStorage) {
  // Long codes with and without a leading zero, and one short enough to be a single run of four.
  const std::string codes[] = {"1234567890123", "0987654321098", "1301"};
  // Both ways an entry can end here, by Alt's release and by Abandon(), must wipe it.
  for (const bool typed : {true, false}) {
    for (const std::string& code : codes) {
      TAltEntry entry;
      TAltEntry::TClock::time_point arrived{};
      for (const char digit : code) {
        // Each += moves the time on before it is passed: the first digit goes down at 50 ms and up
        // at 100, the next down at 150.
        entry.Key(Digit(digit), true, AltHeld, arrived += std::chrono::milliseconds(50));
        entry.Key(Digit(digit), false, AltHeld, arrived += std::chrono::milliseconds(50));
      }
      if (typed) {
        entry.Key(Alt, false, AltHeld, arrived);
      } else {
        entry.Abandon();
      }
      // Copies the object's own bytes while the entry still lives, since the search must see what
      // stays after the end and before the destructor.
      const std::string storage(reinterpret_cast<const char*>(&entry), sizeof entry);
      // Looks for any four digits in a row: ten runs in a code of 13, one in "1301". Adding to
      // from, rather than taking 4 from the size, keeps the unsigned sum from wrapping on a
      // shorter code.
      for (std::size_t from = 0; from + 4 <= code.size(); ++from) {
        EXPECT_EQ(storage.find(code.substr(from, 4)), std::string::npos)
            << code << (typed ? ", typed" : ", abandoned") << ": digits " << from + 1 << " on";
      }
    }
  }
  // What the digits are folded into is wiped too.
  TEntryDigits digits;
  // A number made from 2 and 5 holds no digit characters, so the search above could not find it;
  // the bytes themselves are checked instead.
  digits.Start('2');
  digits.Add('5');
  digits.Clear();
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&digits);
  // Covers the whole object, so a field added to TEntryDigits must be zeroed by Clear() as well.
  EXPECT_TRUE(std::all_of(bytes, bytes + sizeof digits, [](unsigned char byte) { return byte == 0; }));
}

}  // namespace
