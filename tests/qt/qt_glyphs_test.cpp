// Every row of the chart is drawn with a real glyph of the face the list uses: no empty boxes.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>

#include "platform/display_text.h"
#include "platform/text/code_pages.h"
#include "platform/qt/qt_look.h"
#include "qt_test_environment.h"

namespace {

QFont ListFont(const char* face, int points) {
  TFont font;
  font.SetName(face);
  font.SetSize(points);
  return ToQFont(font);
}

TEST(QtGlyphs, TheOemFaceHasEveryCodePage850GlyphAndArialHasTheEuroSign) {
  QtTestBackend();
  const QFont oem = ListFont("Terminal", 12);
  EXPECT_EQ(QFontInfo(oem).family(), QString::fromStdString(ScreenFamily("Terminal"))) << "the face itself, no stand-in";
  const QFontMetrics oemMetrics(oem);
  for (int code = 1; code <= 255; ++code) {
    const char32_t character = Cp850ToUnicode(static_cast<unsigned char>(code));
    EXPECT_TRUE(oemMetrics.inFontUcs4(character)) << "code " << code << " U+" << std::hex << static_cast<unsigned>(character);
  }
  EXPECT_TRUE(QFontMetrics(ListFont("Arial", 16)).inFontUcs4(Cp1252ToUnicode(0x80)));
}

}  // namespace
