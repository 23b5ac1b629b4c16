#pragma once

#include <string>
#include <string_view>

// A settings file's bytes as the text the reader and the editor work on, and back. A file that opens with a UTF-16
// byte order mark (little or big endian), as Windows editors save "Unicode" text, is read as UTF-16, and its text is
// its code units in UTF-8, a lone surrogate in the same three-byte form, so that every file comes back byte for byte;
// any other file is its bytes as they are. The text's structure (brackets, '=', blanks, line ends) is ASCII either way.
struct TIniFileText {
  enum class TEncoding { kBytes, kUtf16LittleEndian, kUtf16BigEndian };
  TEncoding encoding = TEncoding::kBytes;
  std::string text;
  // The odd last byte of a UTF-16 file, kept as it was.
  std::string oddByte;
};

TIniFileText DecodeIniFile(std::string bytes);
std::string EncodeIniFile(const TIniFileText& file);
