#include "platform/win32/win32_look.h"

#include <map>
#include <tuple>

#include "platform/display_text.h"
#include "platform/os/wide_string_win32.h"
#include "platform/win32/screen_faces.h"
#include "platform/win32/screen_scale.h"

COLORREF ToColorRef(TColor color) {
  if (IsSystemColor(color)) {
    switch (color) {
      case clWindowText:
        return GetSysColor(COLOR_WINDOWTEXT);
      case clInfoBk:
        return GetSysColor(COLOR_INFOBK);
      default:
        return GetSysColor(COLOR_BTNFACE);
    }
  }
  return RGB((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
}

HBRUSH TSolidBrush::Get(TColor color) {
  if (brush_ && color == color_) return brush_;
  Reset();
  brush_ = CreateSolidBrush(ToColorRef(color));
  color_ = color;
  return brush_;
}

void TSolidBrush::Reset() {
  if (brush_) DeleteObject(brush_);
  brush_ = nullptr;
}

HFONT ScreenFont(const TFont& font) {
  const TScreenFace face = ScreenFace(font.Name(), ToScreen(font.Height()));
  LOGFONTW logical{};
  logical.lfHeight = face.height;
  logical.lfWeight = font.Bold() ? FW_BOLD : FW_NORMAL;
  logical.lfCharSet = face.charset;
  logical.lfOutPrecision = OUT_DEFAULT_PRECIS;
  logical.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  logical.lfQuality = face.pixelFace ? NONANTIALIASED_QUALITY : DEFAULT_QUALITY;
  // The face decides the font: asked for fixed pitch, the font mapper would put a monospaced face in place of Arial.
  const bool fixed = font.Pitch() == TFontPitch::fpFixed && face.pixelFace;
  logical.lfPitchAndFamily = static_cast<BYTE>(fixed ? FIXED_PITCH : DEFAULT_PITCH);
  face.name.copy(logical.lfFaceName, LF_FACESIZE - 1);
  // One font per face, height and weight for the whole process, kept to its end: every control that shares it
  // draws with the same HFONT, and none is destroyed while a window may still use it.
  static std::map<std::tuple<std::wstring, LONG, LONG, BYTE>, HFONT> made;
  HFONT& shared = made[{face.name, logical.lfHeight, logical.lfWeight, logical.lfPitchAndFamily}];
  if (!shared) shared = CreateFontIndirectW(&logical);
  return shared;
}

std::wstring CaptionWide(const AnsiString& bytes) { return WideFromUtf8(CaptionText(bytes)); }

std::wstring LiteralMnemonicWide(const AnsiString& bytes) {
  std::wstring literal;
  for (const wchar_t c : CaptionWide(bytes)) {
    literal += c;
    if (c == L'&') literal += L'&';
  }
  return literal;
}

std::wstring DisplayWide(const AnsiString& bytes, const TFont& font) { return WideFromUtf8(DisplayText(bytes, font)); }
