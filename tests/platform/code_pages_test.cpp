#include "platform/text/code_pages.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace {

// glibc's converters are the independent reference for both tables.
std::optional<std::string> Iconv(const char* to, const char* from, std::string in) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    ADD_FAILURE() << "iconv cannot convert " << from << " to " << to;
    return std::nullopt;
  }
  std::string out(in.size() * 8, '\0');
  char* inPtr = in.data();
  size_t inLeft = in.size();
  char* outPtr = out.data();
  size_t outLeft = out.size();
  const size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (result == static_cast<size_t>(-1) || inLeft != 0) return std::nullopt;
  out.resize(out.size() - outLeft);
  return out;
}

std::optional<char32_t> IconvChar(const char* codeset, unsigned char byte) {
  const auto utf32 = Iconv("UTF-32LE", codeset, std::string(1, static_cast<char>(byte)));
  if (!utf32 || utf32->size() != 4) return std::nullopt;
  char32_t cp = 0;
  for (int i = 3; i >= 0; --i) cp = (cp << 8) | static_cast<unsigned char>((*utf32)[i]);
  return cp;
}

std::string AllBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

std::string Utf32Le(const std::vector<char32_t>& cps) {
  std::string out;
  for (char32_t cp : cps)
    for (int i = 0; i < 4; ++i) out += static_cast<char>((cp >> (8 * i)) & 0xFF);
  return out;
}

// What the OEM face draws for the control codes; iconv gives the controls themselves here.
constexpr std::array<char32_t, 32> kCp850Symbols = {
    U'\0',     U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC'};
constexpr char32_t kCp850Symbol127 = U'\u2302';

bool IsCp850Symbol(int b) { return (b >= 1 && b <= 31) || b == 127; }

constexpr std::array<unsigned char, 5> kCp1252Unassigned = {0x81, 0x8D, 0x8F, 0x90, 0x9D};

TEST(CodePages, Cp850MatchesIconvOutsideTheControlSymbols) {
  for (int b = 0; b < 256; ++b) {
    if (IsCp850Symbol(b)) continue;
    const auto expected = IconvChar("IBM850", static_cast<unsigned char>(b));
    ASSERT_TRUE(expected) << "byte " << b;
    EXPECT_EQ(Cp850ToUnicode(static_cast<unsigned char>(b)), *expected) << "byte " << b;
  }
}

TEST(CodePages, Cp850ControlCodesAreTheClassicSymbols) {
  for (int b = 0; b < 32; ++b)
    EXPECT_EQ(Cp850ToUnicode(static_cast<unsigned char>(b)), kCp850Symbols[b]) << "byte " << b;
  EXPECT_EQ(Cp850ToUnicode(127), kCp850Symbol127);
}

TEST(CodePages, Cp1252MatchesIconvWhereItHasACharacter) {
  std::vector<int> withoutCharacter;
  for (int b = 0; b < 256; ++b) {
    const auto expected = IconvChar("CP1252", static_cast<unsigned char>(b));
    if (!expected) {
      withoutCharacter.push_back(b);
      continue;
    }
    EXPECT_EQ(Cp1252ToUnicode(static_cast<unsigned char>(b)), *expected) << "byte " << b;
  }
  EXPECT_EQ(withoutCharacter, std::vector<int>(kCp1252Unassigned.begin(), kCp1252Unassigned.end()));
}

TEST(CodePages, Cp1252UnassignedBytesKeepTheirC1CodePoint) {
  for (unsigned char b : kCp1252Unassigned) EXPECT_EQ(Cp1252ToUnicode(b), char32_t{b}) << "byte " << int{b};
}

// The UTF-8 of every byte, NUL and one-, two- and three-byte sequences alike, as iconv encodes the same code points.
TEST(CodePages, Utf8OfEveryByteMatchesIconvEncoding) {
  const std::string bytes = AllBytes();
  std::vector<char32_t> cp850, cp1252;
  for (char c : bytes) {
    cp850.push_back(Cp850ToUnicode(static_cast<unsigned char>(c)));
    cp1252.push_back(Cp1252ToUnicode(static_cast<unsigned char>(c)));
  }
  EXPECT_EQ(Cp850ToUtf8(bytes), Iconv("UTF-8", "UTF-32LE", Utf32Le(cp850)));
  EXPECT_EQ(Cp1252ToUtf8(bytes), Iconv("UTF-8", "UTF-32LE", Utf32Le(cp1252)));
}

// Byte 128 is drawn two ways: the Euro sign in the Euro rows, the OEM glyph in the row of code 128.
TEST(CodePages, Byte128DependsOnTheCodePage) {
  EXPECT_EQ(Cp1252ToUtf8("\x80   Alt 0128"), "\u20AC   Alt 0128");
  EXPECT_EQ(Cp850ToUtf8("\x80  Alt 128"), "\u00C7  Alt 128");
}

}  // namespace
