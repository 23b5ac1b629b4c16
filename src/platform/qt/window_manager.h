#pragma once

// Whether the X11 window manager gives a shown window the title bar that its new flags ask for. KWin does not for
// a window it took on without one, until the window is shown again. False only under KWin on X11.
bool WindowManagerRedecoratesInPlace();

// Whether the X11 window manager takes the title bar away from a shown window in place. Mutter unframes it but may
// leave it undrawn, and keeps the old frame's extents on it, which Qt then counts in the window's corner. False
// only under GNOME Shell on X11.
bool WindowManagerUnframesInPlace();
