#include "platform/qt/qt_look.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <QWidget>
#include <cstdlib>

#include "platform/display_text.h"

std::string ScreenFamily(const AnsiString& faceName) {
  if (IsOemFace(faceName)) return "DejaVu Sans Mono";
  if (faceName == "System") return std::string();
  return faceName;
}

QColor ToQColor(TColor color) {
  if (IsSystemColor(color)) {
    const QPalette palette = QGuiApplication::palette();
    switch (color) {
      case clWindowText:
        return palette.color(QPalette::WindowText);
      case clInfoBk:
        return palette.color(QPalette::ToolTipBase);
      default:
        return palette.color(QPalette::Button);
    }
  }
  return QColor(static_cast<int>((color >> 16) & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>(color & 0xFF));
}

QFont ToQFont(const TFont& font) {
  QFont result = QGuiApplication::font();
  const std::string family = ScreenFamily(font.Name());
  if (!family.empty()) result.setFamily(QString::fromStdString(family));
  if (font.Height() != 0) result.setPixelSize(std::abs(font.Height()));
  result.setBold(font.Bold());
  return result;
}

QString CaptionString(const AnsiString& bytes) { return QString::fromStdString(CaptionText(bytes)); }

QString LiteralMnemonicString(const AnsiString& bytes) {
  return CaptionString(bytes).replace(QLatin1Char('&'), QLatin1String("&&"));
}

QString HintString(const AnsiString& bytes) {
  const QString hint = CaptionString(bytes);
  if (!Qt::mightBeRichText(hint)) return hint;
  return QLatin1String("<p style='white-space:pre'>") + hint.toHtmlEscaped() + QLatin1String("</p>");
}

void ApplyLook(QWidget& widget, TColor color, const TFont& font, const TPaletteRoles& roles) {
  QPalette palette = QGuiApplication::palette();
  const bool filled = !roles.background.empty();
  if (filled) {
    const QColor background = ToQColor(color);
    for (QPalette::ColorRole role : roles.background) palette.setColor(role, background);
  }
  const QColor text = ToQColor(font.Color());
  for (QPalette::ColorRole role : roles.text) {
    palette.setColor(QPalette::Active, role, text);
    palette.setColor(QPalette::Inactive, role, text);
  }
  widget.setAutoFillBackground(filled);
  widget.setPalette(palette);
  widget.setFont(ToQFont(font));
}
