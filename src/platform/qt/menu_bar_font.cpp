#include "platform/qt/menu_bar_font.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMenuBar>
#include <QStyle>

namespace {

// Below this a caption is no longer read at a glance; a style that needs a smaller face cuts the text instead.
constexpr int SmallestPixelSize = 8;

// Every item on the bar as Qt lays it out, none moved into the overflow button, and a line of text within its height.
bool ItemsWhole(const QMenuBar& bar) {
  if (QFontMetrics(bar.font()).height() > MenuBarItemRoom(bar)) return false;
  const int panel = bar.style()->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, &bar);
  const QRect room = bar.rect().adjusted(panel, 0, -panel, 0);
  for (QAction* action : bar.actions()) {
    if (action->isVisible() && !room.contains(bar.actionGeometry(action))) return false;
  }
  return true;
}

}  // namespace

int MenuBarItemRoom(const QMenuBar& bar) {
  const QStyle& style = *bar.style();
  const int margin = style.pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, &bar) +
                     style.pixelMetric(QStyle::PM_MenuBarVMargin, nullptr, &bar);
  return bar.height() - 2 * margin;
}

void FitMenuBarFont(QMenuBar& bar) {
  QFont font = QApplication::font(&bar);
  bar.setFont(font);
  for (int pixels = QFontInfo(font).pixelSize() - 1; pixels >= SmallestPixelSize && !ItemsWhole(bar); --pixels) {
    font.setPixelSize(pixels);
    bar.setFont(font);
  }
}
