#pragma once

// Whether the session names a display for the window (X11, Wayland, or a Qt platform chosen by hand).
bool DisplayConfigured();
