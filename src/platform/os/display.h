#pragma once

#include <string>

// The windowing systems the program's window can go to.
enum class TWindowSystem { None, X11, Wayland, Other };

// What the session's environment offers, with an empty variable counted as unset: a Qt platform named by hand
// first, then X11 wherever an X display is named (the window places itself there, even under a Wayland desktop),
// then Wayland.
TWindowSystem SessionWindowSystem();

// The Qt platforms to try for that, in order, or "" to leave the choice to a platform named by hand. X11 falls back
// to Wayland when its server cannot be reached and a compositor is named too.
std::string QtPlatformsFor(TWindowSystem system);

// Whether the session names a display for the window at all.
bool DisplayConfigured();

// Whether the program places its window itself and decides its stacking there.
inline bool PlacesWindows(TWindowSystem system) { return system != TWindowSystem::Wayland; }
