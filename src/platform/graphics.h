#pragma once

#include <cstdint>
#include <functional>

#include "platform/ansi_string.h"

// 0x00RRGGBB; values with the top bit set name a colour of the desktop's palette, resolved by the backend.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0xFFFF00;
inline constexpr TColor clTeal = 0x008080;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clWindowText = 0x80000008;
inline constexpr TColor clBtnFace = 0x8000000F;
inline constexpr TColor clInfoBk = 0x80000018;

inline constexpr bool IsSystemColor(TColor color) { return (color & 0x80000000u) != 0; }

enum class TFontPitch { fpDefault, fpFixed };

inline constexpr int ScreenPixelsPerInch = 96;

// A font as the design gives it. Height is the character height in pixels, negative as the design writes it;
// Size is the same in points at 96 pixels per inch.
class TFont {
 public:
  TFont() = default;
  TFont(const TFont&) = delete;
  TFont& operator=(const TFont&) = delete;

  // Takes over another font's properties; the change handler stays this font's own.
  void Assign(const TFont& source);

  const AnsiString& Name() const { return name_; }
  int Height() const { return height_; }
  int Size() const;
  bool Bold() const { return bold_; }
  TFontPitch Pitch() const { return pitch_; }
  TColor Color() const { return color_; }

  void SetName(const AnsiString& name);
  void SetHeight(int height);
  void SetSize(int points);
  void SetBold(bool bold);
  void SetPitch(TFontPitch pitch);
  void SetColor(TColor color);

  // Called after every real change, so the owning control can tell the backend.
  std::function<void()> OnChange;

  bool operator==(const TFont& other) const;

 private:
  void Changed();

  AnsiString name_ = "System";
  int height_ = -13;
  bool bold_ = false;
  TFontPitch pitch_ = TFontPitch::fpDefault;
  TColor color_ = clWindowText;
};
