#pragma once

#include <string>
#include <string_view>

// The two 8-bit code pages the program's text is in. Code page 850 is the OEM face's: there the control codes 1 to 31
// and 127 are the classic symbols (☺ … ▼, ⌂), as the face draws them. Code page 1252 is every other text's; its five
// unassigned bytes keep the C1 code point of the same value, so no byte is ever lost.
char32_t Cp850ToUnicode(unsigned char byte);
char32_t Cp1252ToUnicode(unsigned char byte);

std::string Cp850ToUtf8(std::string_view bytes);
std::string Cp1252ToUtf8(std::string_view bytes);
