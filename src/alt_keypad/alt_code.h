#pragma once

#include <optional>
#include <string_view>

// The character that Alt with these keypad digits enters: a code without a leading zero is a code page 850 byte (1 to
// 31 and 127 as their symbols), one with a leading zero a code page 1252 byte (0128 is €); codes above 255 count
// modulo 256. None for no digits, for byte 0, and for a code page 1252 control code, which has nothing to show.
std::optional<char32_t> AltCodeCharacter(std::string_view digits);
// The same for a code already folded: whether it began with a zero, and its value modulo 256.
std::optional<char32_t> AltCodeCharacter(bool leadingZero, unsigned char byte);
