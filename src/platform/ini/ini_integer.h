#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The number a settings value stands for, or nothing when it is no number. Leading spaces are skipped; "0x" or "0X"
// opening a text of more than two characters reads as "$"; "$" and hexadecimal digits give a 32-bit pattern (so eight
// F digits are -1); otherwise an optional sign and decimal digits in the signed 32-bit range. Anything else, trailing
// characters included, is no number.
std::optional<int32_t> ParseIniInteger(std::string_view text);
