#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ini/ini_encoding.h"
#include "platform/ini/ini_file.h"
#include "settings_sandbox.h"

using namespace std::string_literals;

namespace {

enum class Order { Little, Big };

// The text in UTF-16 with its byte order mark; the text is ASCII but for the escapes "\u" + four hex digits, each
// one code unit as it is, so that pairs and lone surrogates can be written.
std::string Utf16(Order order, const std::string& text) {
  std::string bytes = order == Order::Little ? "\xFF\xFE" : "\xFE\xFF";
  for (size_t at = 0; at < text.size(); ++at) {
    unsigned unit = static_cast<unsigned char>(text[at]);
    if (text.compare(at, 2, "\\u") == 0) {
      unit = std::stoul(text.substr(at + 2, 4), nullptr, 16);
      at += 5;
    }
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += order == Order::Little ? std::string{low, high} : std::string{high, low};
  }
  return bytes;
}

class IniUtf16Test : public testing::TestWithParam<Order> {
 protected:
  SettingsSandbox sandbox_;
};

// As a Windows editor saves "Unicode" text: CR LF, a comment in Italian and a character beyond the 16-bit plane.
const std::string kNotepad =
    "; impostazioni \\u00E8 gi\\u00E0 \\uD83D\\uDE00\r\n[Options]\r\nMove=1\r\nonTOP = 0\r\n[Screen]\r\nHide=155\r\n";

TEST_P(IniUtf16Test, IsReadAsTheTextItHolds) {
  sandbox_.WriteSettings(Utf16(GetParam(), kNotepad));
  const TIniFile ini("Runetab.ini");
  EXPECT_TRUE(ini.ReadBool("Options", "Move", false));
  EXPECT_FALSE(ini.ReadBool("options", "OnTop", true));
  EXPECT_EQ(ini.ReadInteger("Screen", "Hide", 0), 155);
  EXPECT_EQ(ini.ReadString("Screen", "Left", "none"), "none");
}

TEST_P(IniUtf16Test, IsWrittenBackInUtf16KeepingEveryOtherUnit) {
  sandbox_.WriteSettings(Utf16(GetParam(), kNotepad + "[Mine]\r\nodd=\\uDC00x\\uD800\r\n"));
  TIniFile ini("Runetab.ini");
  ini.WriteEntries({{"Options", "Move", "0"}, {"Options", "Stamp", "1"}, {"Screen", "Left", "-300"}});
  EXPECT_EQ(sandbox_.Settings(),
            Utf16(GetParam(),
                  "; impostazioni \\u00E8 gi\\u00E0 \\uD83D\\uDE00\r\n[Options]\r\nMove=0\r\nonTOP = 0\r\nStamp=1\r\n"
                  "[Screen]\r\nHide=155\r\nLeft=-300\r\n[Mine]\r\nodd=\\uDC00x\\uD800\r\n"));
  ini.EraseSection("Options");
  EXPECT_EQ(sandbox_.Settings(),
            Utf16(GetParam(),
                  "; impostazioni \\u00E8 gi\\u00E0 \\uD83D\\uDE00\r\n[Screen]\r\nHide=155\r\nLeft=-300\r\n"
                  "[Mine]\r\nodd=\\uDC00x\\uD800\r\n"));
}

INSTANTIATE_TEST_SUITE_P(ByteOrders, IniUtf16Test, testing::Values(Order::Little, Order::Big),
                         [](const auto& param) { return param.param == Order::Little ? "Little" : "Big"; });

// Whatever the bytes, decoding and encoding again gives them back: a file the program rewrites loses nothing.
TEST(IniEncodingTest, EveryFileComesBackByteForByte) {
  const std::vector<std::string> files = {
      "",
      "[Options]\nMove=1\n",
      "\xEF\xBB\xBF[Options]\r\n",
      "\xFF\xFE",
      "\xFF\xFE[\0O\0"s,
      "\xFE\xFF\0[\0Ox"s,
      "\xFF\xFE\x00\xD8\x00\xDC\x00\xDC\x00\xD8"s,
      "\xFE\xFF\xD8\x3D\xDE\x00\xFF\xFF\x00"s,
      "\xFE\xFE\x00["s,
  };
  for (const std::string& bytes : files) {
    EXPECT_EQ(EncodeIniFile(DecodeIniFile(bytes)), bytes) << testing::PrintToString(bytes);
  }
  EXPECT_EQ(DecodeIniFile("\xFE\xFF\0[\0="s).text, "[=");
  EXPECT_EQ(DecodeIniFile("\xFF\xFE\x3D\xD8\x00\xDE"s).text, "\xF0\x9F\x98\x80");
  EXPECT_EQ(DecodeIniFile("\xFE\xFF\xDC\x00\0x\xD8"s).text, "\xED\xB0\x80x");
  EXPECT_EQ(DecodeIniFile("\xFE\xFF\xDC\x00\0x\xD8"s).oddByte, "\xD8");
}

}  // namespace
