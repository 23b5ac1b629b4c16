#pragma once

class QMenuBar;

// Gives the bar the desktop's menu bar font, made smaller where its items would not fit the bar's fixed height, as a
// menu font fits its menu bar. The desktop's face and palette stay.
void FitMenuBarFont(QMenuBar& bar, int height);
