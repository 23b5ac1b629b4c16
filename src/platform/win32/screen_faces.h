#pragma once

#include <windows.h>

#include <string>

#include "platform/ansi_string.h"

// The face and character set that the screen draws a design face with, and the character height to ask for.
// "Terminal" is the system's OEM raster face where it has one; elsewhere one of our own faces with every code page 850
// glyph, made at build time from a console font's bitmap sizes (resources "OEMFACE<pixels>") and registered for this
// process only as it is needed.
struct TScreenFace {
  std::wstring name;
  BYTE charset = DEFAULT_CHARSET;
  // Drawn pixel for pixel, without smoothing.
  bool pixelFace = false;
  // As LOGFONT's lfHeight.
  LONG height = 0;
};

// height: the character height wanted on the screen, as LOGFONT's lfHeight (negative).
TScreenFace ScreenFace(const AnsiString& faceName, LONG height);

// A face drawn from pixels is whole only at its own size and its whole multiples: the tallest such height, of the
// sizes there are, that is no taller than wanted (the smallest size when none is). Zero when there are no sizes.
struct TPixelFaceSize {
  int size = 0;
  int height = 0;
};
TPixelFaceSize PixelFaceSizeFor(int wanted, const int* sizes, int count);
