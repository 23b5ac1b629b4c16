#include "platform/win32/screen_faces.h"

#include <cwchar>
#include <iterator>
#include <set>
#include <vector>

#include "platform/display_text.h"

namespace {

constexpr wchar_t kOwnFacePrefix[] = L"OEMFACE";
constexpr wchar_t kOwnFaceName[] = L"Runetab OEM ";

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

BOOL CALLBACK NoteOwnFaceSize(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR sizes) {
  const size_t prefix = std::size(kOwnFacePrefix) - 1;
  if (!IS_INTRESOURCE(name) && std::wcsncmp(name, kOwnFacePrefix, prefix) == 0) {
    if (const int size = _wtoi(name + prefix); size > 0) reinterpret_cast<std::vector<int>*>(sizes)->push_back(size);
  }
  return TRUE;
}

const std::vector<int>& OwnFaceSizes() {
  static const std::vector<int> sizes = [] {
    std::vector<int> found;
    EnumResourceNamesW(nullptr, RT_RCDATA, NoteOwnFaceSize, reinterpret_cast<LONG_PTR>(&found));
    return found;
  }();
  return sizes;
}

// A face registered with AddFontMemResourceEx is the process's until it ends.
bool RegisterOwnFace(int size) {
  static std::set<int> registered;
  if (registered.count(size)) return true;
  const std::wstring name = kOwnFacePrefix + std::to_wstring(size);
  HRSRC resource = FindResourceW(nullptr, name.c_str(), RT_RCDATA);
  HGLOBAL loaded = resource ? LoadResource(nullptr, resource) : nullptr;
  void* data = loaded ? LockResource(loaded) : nullptr;
  DWORD faces = 0;
  if (!data || !AddFontMemResourceEx(data, SizeofResource(nullptr, resource), nullptr, &faces) || faces == 0) {
    return false;
  }
  registered.insert(size);
  return true;
}

TScreenFace OemFace(LONG height) {
  static const bool systemTerminal = SystemHasOemTerminal();
  if (!systemTerminal) {
    const std::vector<int>& sizes = OwnFaceSizes();
    const TPixelFaceSize chosen = PixelFaceSizeFor(static_cast<int>(height < 0 ? -height : height), sizes.data(),
                                                   static_cast<int>(sizes.size()));
    if (chosen.size > 0 && RegisterOwnFace(chosen.size)) {
      const LONG own = height < 0 ? -chosen.height : chosen.height;
      return {kOwnFaceName + std::to_wstring(chosen.size), DEFAULT_CHARSET, true, own};
    }
  }
  return {L"Terminal", OEM_CHARSET, true, height};
}

}  // namespace

TPixelFaceSize PixelFaceSizeFor(int wanted, const int* sizes, int count) {
  TPixelFaceSize best;
  for (int i = 0; i < count; ++i) {
    const int size = sizes[i];
    const int height = wanted / size * size;
    // A larger size drawn fewer times over shows more of the face's own detail.
    if (height > best.height || (height == best.height && height > 0 && size > best.size)) best = {size, height};
  }
  if (best.size > 0) return best;
  for (int i = 0; i < count; ++i) {
    if (best.size == 0 || sizes[i] < best.size) best = {sizes[i], sizes[i]};
  }
  return best;
}

TScreenFace ScreenFace(const AnsiString& faceName, LONG height) {
  if (IsOemFace(faceName)) return OemFace(height);
  if (faceName == "Arial") return {L"Arial", ANSI_CHARSET, false, height};
  return {std::wstring(faceName.begin(), faceName.end()), DEFAULT_CHARSET, false, height};
}
