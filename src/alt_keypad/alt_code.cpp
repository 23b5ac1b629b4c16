#include "alt_keypad/alt_code.h"

#include "platform/text/code_pages.h"

namespace {

bool IsControl(char32_t character) { return character < 0x20 || (character >= 0x7F && character < 0xA0); }

}  // namespace

std::optional<char32_t> AltCodeCharacter(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  unsigned byte = 0;
  for (const char digit : digits) byte = (byte * 10 + static_cast<unsigned>(digit - '0')) % 256;
  return AltCodeCharacter(digits.front() == '0', static_cast<unsigned char>(byte));
}

std::optional<char32_t> AltCodeCharacter(bool leadingZero, unsigned char byte) {
  if (byte == 0) return std::nullopt;
  if (!leadingZero) return Cp850ToUnicode(byte);
  const char32_t character = Cp1252ToUnicode(byte);
  if (IsControl(character)) return std::nullopt;
  return character;
}
