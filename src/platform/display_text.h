#pragma once

#include <string>

#include "platform/ansi_string.h"
#include "platform/graphics.h"

// "Terminal" is the OEM face, which shows code page 850.
bool IsOemFace(const AnsiString& faceName);

// UTF-8 of a text shown in a control with this font: code page 850 for the OEM face, else code page 1252.
std::string DisplayText(const AnsiString& bytes, const TFont& font);
// UTF-8 of a caption, a hint or a message: always code page 1252.
std::string CaptionText(const AnsiString& bytes);
