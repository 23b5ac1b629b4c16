#pragma once

class QMenuBar;

// Gives the bar the desktop's menu bar font, made smaller where its items would not lie whole inside the bar (its
// height is fixed, its width the window's), as a menu font fits its menu bar. The desktop's face and palette stay.
void FitMenuBarFont(QMenuBar& bar);

// The height an item of the bar may take: the bar's less the style's margins above and below its items.
int MenuBarItemRoom(const QMenuBar& bar);
