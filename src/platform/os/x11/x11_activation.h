#pragma once

#include <cstdint>
#include <string>

// Asks the window manager of the X display DISPLAY to activate a top-level window (_NET_ACTIVE_WINDOW, as an
// application asks it), which raises it, gives it the focus and restores it when it is minimised. time is that of
// the user's action that asked for it; 0 takes the server's time now. A start that the launcher gave a startup id
// is said to be over, since it shows no window of its own. False where there is no display.
bool ActivateX11Window(unsigned long window, std::uint32_t time, const std::string& startupId);
