#pragma once

// The windowing systems the program's window can go to; Other is Windows' own, or one that a toolkit was told to use
// by hand.
enum class TWindowSystem { None, X11, Wayland, Other };

// What the session's environment offers, with an empty variable counted as unset: X11 wherever an X display is
// named (the window places itself there, even under a Wayland desktop), then Wayland.
TWindowSystem SessionWindowSystem();

// Whether a Wayland compositor is named too.
bool SessionHasWayland();

// Whether the program places its window itself and decides its stacking there.
inline bool PlacesWindows(TWindowSystem system) { return system != TWindowSystem::Wayland; }
