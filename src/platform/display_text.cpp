#include "platform/display_text.h"

#include "platform/text/code_pages.h"

namespace {

bool IsOemFace(const AnsiString& faceName) { return faceName == "Terminal"; }

}  // namespace

std::string ScreenFamily(const AnsiString& faceName) {
  if (IsOemFace(faceName)) return "DejaVu Sans Mono";
  if (faceName == "System") return std::string();
  return faceName;
}

std::string DisplayText(const AnsiString& bytes, const TFont& font) {
  return IsOemFace(font.Name()) ? Cp850ToUtf8(bytes) : Cp1252ToUtf8(bytes);
}

std::string CaptionText(const AnsiString& bytes) { return Cp1252ToUtf8(bytes); }
