#pragma once

#include <windows.h>

#include <string>

#include "platform/ansi_string.h"
#include "platform/graphics.h"

COLORREF ToColorRef(TColor color);

// A solid brush of one colour, remade when the colour changes.
class TSolidBrush {
 public:
  TSolidBrush() = default;
  TSolidBrush(const TSolidBrush&) = delete;
  TSolidBrush& operator=(const TSolidBrush&) = delete;
  ~TSolidBrush() { Reset(); }

  HBRUSH Get(TColor color);

 private:
  void Reset();
  HBRUSH brush_ = nullptr;
  TColor color_ = 0;
};

// The GDI font of a design font at the screen's scale: one per face, height and weight, shared by every control and
// kept while the program runs.
HFONT ScreenFont(const TFont& font);

// UTF-16 of a caption, a hint or a message: code page 1252.
std::wstring CaptionWide(const AnsiString& bytes);
// A caption where '&' is no mnemonic.
std::wstring LiteralMnemonicWide(const AnsiString& bytes);
// UTF-16 of a text shown with this font: code page 850 for the OEM face, else code page 1252.
std::wstring DisplayWide(const AnsiString& bytes, const TFont& font);
