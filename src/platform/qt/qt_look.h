#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <string>
#include <vector>

#include "platform/ansi_string.h"
#include "platform/graphics.h"

class QWidget;

// The font family Qt draws a face the design names with. The OEM face is a fixed-pitch family that has every glyph
// of code page 850. An empty result means the desktop's own interface font ("System").
std::string ScreenFamily(const AnsiString& faceName);

// The desktop's colour for a system colour, the colour itself otherwise.
QColor ToQColor(TColor color);
QFont ToQFont(const TFont& font);

// A caption, hint or message, decoded from code page 1252.
QString CaptionString(const AnsiString& bytes);
// The same for a text that Qt would read '&' in as a mnemonic marker: every '&' stays a plain character.
QString LiteralMnemonicString(const AnsiString& bytes);

// A hint as Qt shows it: plain text, even where Qt would take it for rich text.
QString HintString(const AnsiString& bytes);

// The palette roles a kind of widget draws its background and its text with.
struct TPaletteRoles {
  std::vector<QPalette::ColorRole> background;
  std::vector<QPalette::ColorRole> text;
};

// Fills the widget with color, where the kind has a background, and draws its text in the font and the font's colour. Disabled
// text keeps the desktop's greyed colour.
void ApplyLook(QWidget& widget, TColor color, const TFont& font, const TPaletteRoles& roles);
