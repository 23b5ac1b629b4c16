#include "platform/ini/ini_encoding.h"

#include <cstdint>

namespace {

using TEncoding = TIniFileText::TEncoding;

constexpr std::string_view kLittleEndianMark = "\xFF\xFE";
constexpr std::string_view kBigEndianMark = "\xFE\xFF";

uint16_t UnitAt(std::string_view bytes, size_t at, TEncoding encoding) {
  const auto first = static_cast<unsigned char>(bytes[at]);
  const auto second = static_cast<unsigned char>(bytes[at + 1]);
  return static_cast<uint16_t>(encoding == TEncoding::kUtf16LittleEndian ? first | second << 8 : first << 8 | second);
}

void AppendUnit(std::string& bytes, uint16_t unit, TEncoding encoding) {
  const char low = static_cast<char>(unit & 0xFF);
  const char high = static_cast<char>(unit >> 8);
  if (encoding == TEncoding::kUtf16LittleEndian) {
    bytes += low;
    bytes += high;
  } else {
    bytes += high;
    bytes += low;
  }
}

void AppendUtf8(std::string& text, char32_t point) {
  if (point < 0x80) {
    text += static_cast<char>(point);
  } else if (point < 0x800) {
    text += static_cast<char>(0xC0 | point >> 6);
    text += static_cast<char>(0x80 | (point & 0x3F));
  } else if (point < 0x10000) {
    text += static_cast<char>(0xE0 | point >> 12);
    text += static_cast<char>(0x80 | (point >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | point >> 18);
    text += static_cast<char>(0x80 | (point >> 12 & 0x3F));
    text += static_cast<char>(0x80 | (point >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (point & 0x3F));
  }
}

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

// The next code point of text at position, which moves past it. The text is the decoder's own or one edited with
// ASCII lines only; a byte that starts no sequence stands for itself.
char32_t NextPoint(std::string_view text, size_t& position) {
  const auto lead = static_cast<unsigned char>(text[position]);
  const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (length == 1 || position + length > text.size()) {
    ++position;
    return lead;
  }
  char32_t point = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) point = point << 6 | (static_cast<unsigned char>(text[position + i]) & 0x3F);
  position += length;
  return point;
}

}  // namespace

TIniFileText DecodeIniFile(std::string bytes) {
  TIniFileText file;
  const std::string_view all(bytes);
  if (all.starts_with(kLittleEndianMark)) {
    file.encoding = TEncoding::kUtf16LittleEndian;
  } else if (all.starts_with(kBigEndianMark)) {
    file.encoding = TEncoding::kUtf16BigEndian;
  } else {
    file.text = std::move(bytes);
    return file;
  }
  const std::string_view units = all.substr(2);
  const size_t whole = units.size() & ~size_t{1};
  file.text.reserve(whole * 3 / 2);
  for (size_t at = 0; at < whole; at += 2) {
    const char32_t unit = UnitAt(units, at, file.encoding);
    if (IsHighSurrogate(unit) && at + 3 < whole) {
      const char32_t next = UnitAt(units, at + 2, file.encoding);
      if (IsLowSurrogate(next)) {
        AppendUtf8(file.text, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
        at += 2;
        continue;
      }
    }
    AppendUtf8(file.text, unit);
  }
  file.oddByte = units.substr(whole);
  return file;
}

std::string EncodeIniFile(const TIniFileText& file) {
  if (file.encoding == TEncoding::kBytes) return file.text;
  std::string bytes(file.encoding == TEncoding::kUtf16LittleEndian ? kLittleEndianMark : kBigEndianMark);
  bytes.reserve(2 + file.text.size() * 2 + file.oddByte.size());
  for (size_t position = 0; position < file.text.size();) {
    const char32_t point = NextPoint(file.text, position);
    if (point >= 0x10000) {
      AppendUnit(bytes, static_cast<uint16_t>(0xD800 + ((point - 0x10000) >> 10)), file.encoding);
      AppendUnit(bytes, static_cast<uint16_t>(0xDC00 + ((point - 0x10000) & 0x3FF)), file.encoding);
    } else {
      AppendUnit(bytes, static_cast<uint16_t>(point), file.encoding);
    }
  }
  return bytes + file.oddByte;
}
