#pragma once

// Whether the Wayland compositor that WAYLAND_DISPLAY names draws the title bars of its windows (it offers the
// xdg-decoration protocol). One that does not leaves the title bar to the program.
bool CompositorDrawsDecorations();
