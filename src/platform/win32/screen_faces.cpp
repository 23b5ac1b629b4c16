#include "platform/win32/screen_faces.h"

#include "platform/display_text.h"

namespace {

int CALLBACK NoteOemFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM found) {
  if (font->lfCharSet == OEM_CHARSET) *reinterpret_cast<bool*>(found) = true;
  return 1;
}

bool SystemHasOemTerminal() {
  LOGFONTW wanted{};
  wanted.lfCharSet = OEM_CHARSET;
  lstrcpyW(wanted.lfFaceName, L"Terminal");
  bool found = false;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(screen, &wanted, NoteOemFace, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found;
}

bool RegisterOwnOemFace() {
  HRSRC resource = FindResourceW(nullptr, L"OEMFACE", RT_RCDATA);
  HGLOBAL loaded = resource ? LoadResource(nullptr, resource) : nullptr;
  void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data) return false;
  DWORD faces = 0;
  return AddFontMemResourceEx(data, SizeofResource(nullptr, resource), nullptr, &faces) != nullptr && faces > 0;
}

TScreenFace OemFace() {
  if (!SystemHasOemTerminal() && RegisterOwnOemFace()) return {OwnOemFaceName, DEFAULT_CHARSET, true};
  return {L"Terminal", OEM_CHARSET, true};
}

}  // namespace

TScreenFace ScreenFace(const AnsiString& faceName) {
  if (IsOemFace(faceName)) {
    static const TScreenFace oem = OemFace();
    return oem;
  }
  if (faceName == "Arial") return {L"Arial", ANSI_CHARSET, false};
  return {std::wstring(faceName.begin(), faceName.end()), DEFAULT_CHARSET, false};
}
