#include "platform/qt/menu_bar_font.h"

#include <QApplication>
#include <QFontInfo>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOptionMenuItem>

namespace {

// Below this a caption is no longer read at a glance; a style that needs a smaller face cuts the text instead.
constexpr int SmallestPixelSize = 8;

// The height the bar needs for items in that font, with the style's margins above and below them.
int NeededHeight(const QMenuBar& bar, const QFont& font) {
  const QStyle& style = *bar.style();
  QStyleOptionMenuItem option;
  option.initFrom(&bar);
  option.font = font;
  option.fontMetrics = QFontMetrics(font);
  option.menuItemType = QStyleOptionMenuItem::Normal;
  const QSize text = option.fontMetrics.size(Qt::TextShowMnemonic, QStringLiteral("File"));
  const int item = style.sizeFromContents(QStyle::CT_MenuBarItem, &option, text, &bar).height();
  const int margin = style.pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, &bar) +
                     style.pixelMetric(QStyle::PM_MenuBarVMargin, nullptr, &bar);
  return item + 2 * margin;
}

}  // namespace

void FitMenuBarFont(QMenuBar& bar, int height) {
  QFont font = QApplication::font(&bar);
  if (NeededHeight(bar, font) <= height) return;
  for (int pixels = QFontInfo(font).pixelSize() - 1; pixels >= SmallestPixelSize; --pixels) {
    font.setPixelSize(pixels);
    if (NeededHeight(bar, font) <= height) break;
  }
  bar.setFont(font);
}
