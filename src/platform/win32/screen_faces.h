#pragma once

#include <windows.h>

#include <string>

#include "platform/ansi_string.h"

// The face and character set that the screen draws a design face with. "Terminal" is the system's OEM raster face
// where it has one; elsewhere a face of our own with every code page 850 glyph, made at build time from a console font
// and registered for this process only.
struct TScreenFace {
  std::wstring name;
  BYTE charset = DEFAULT_CHARSET;
  // Drawn pixel for pixel, without smoothing.
  bool pixelFace = false;
};

TScreenFace ScreenFace(const AnsiString& faceName);

// The name of our own OEM face, as the resource "OEMFACE" names it.
inline constexpr wchar_t OwnOemFaceName[] = L"Runetab OEM";
