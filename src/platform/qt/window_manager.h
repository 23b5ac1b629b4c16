#pragma once

// Whether the X11 window manager gives a shown window the title bar that its new flags ask for. KWin does not for
// a window it took on without one, until the window is shown again. False only under KWin on X11.
bool WindowManagerRedecoratesInPlace();
