/*
 * Holds a font's properties and reports real changes. Setters ignore an equal value and otherwise
 * store first and notify second, so the handler sees the new state. The size in points is derived
 * from the pixel height and not stored.
 */
#include "platform/graphics.h"

#include <cmath>

int TFont::Size() const {
  // The default height of -13 gives 13 * 72 / 96 = 9.75, rounded to 10 points; SetSize(10) leads
  // back to -13.
  return static_cast<int>(std::lround(-height_ * 72.0 / ScreenPixelsPerInch));
}

void TFont::Assign(const TFont& source) {
  if (source == *this) return;
  // Copied field by field rather than through the setters, so several differences cause one
  // notification.
  name_ = source.name_;
  height_ = source.height_;
  bold_ = source.bold_;
  pitch_ = source.pitch_;
  color_ = source.color_;
  Changed();
}

void TFont::SetName(const AnsiString& name) {
  if (name == name_) return;
  name_ = name;
  Changed();
}

void TFont::SetHeight(int height) {
  if (height == height_) return;
  height_ = height;
  Changed();
}

void TFont::SetSize(int points) {
  SetHeight(-static_cast<int>(std::lround(points * static_cast<double>(ScreenPixelsPerInch) / 72.0)));
}

void TFont::SetBold(bool bold) {
  if (bold == bold_) return;
  bold_ = bold;
  Changed();
}

void TFont::SetPitch(TFontPitch pitch) {
  if (pitch == pitch_) return;
  pitch_ = pitch;
  Changed();
}

void TFont::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Changed();
}

bool TFont::operator==(const TFont& other) const {
  return name_ == other.name_ && height_ == other.height_ && bold_ == other.bold_ && pitch_ == other.pitch_ &&
         color_ == other.color_;
}

void TFont::Changed() {
  if (OnChange) OnChange();
}
