#pragma once

#include <string>

#include "platform/ansi_string.h"
#include "platform/graphics.h"

// The font family the screen uses for a face the design names. "Terminal" is the OEM face: a fixed-pitch family that
// has every glyph of code page 850. An empty result means the desktop's own interface font.
std::string ScreenFamily(const AnsiString& faceName);

// UTF-8 of a text shown in a control with this font: code page 850 for the OEM face, else code page 1252.
std::string DisplayText(const AnsiString& bytes, const TFont& font);
// UTF-8 of a caption, a hint or a message: always code page 1252.
std::string CaptionText(const AnsiString& bytes);
