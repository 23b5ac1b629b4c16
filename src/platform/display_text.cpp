/*
 * Turns byte strings into UTF-8 for display; only text shown in a control's font can take the OEM
 * code page.
 */
#include "platform/display_text.h"

#include "platform/text/code_pages.h"

bool IsOemFace(const AnsiString& faceName) { return faceName == "Terminal"; }

std::string DisplayText(const AnsiString& bytes, const TFont& font) {
  return IsOemFace(font.Name()) ? Cp850ToUtf8(bytes) : Cp1252ToUtf8(bytes);
}

std::string CaptionText(const AnsiString& bytes) { return Cp1252ToUtf8(bytes); }
