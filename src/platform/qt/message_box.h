#pragma once

#include "platform/backend.h"

// A modal box with the one button "OK", which Enter, Esc and the close box all answer; returns when it is closed.
// It is centred on the monitor, its text wrapped to at most half the screen's width. Timers go on ticking meanwhile.
void ShowModalMessageBox(const TMessageBox& box, const TRect& monitor);
