#pragma once

#include "platform/backend.h"

// The system's message box with the one button OK, in front of the main window, which takes no input meanwhile.
void ShowModalMessageBox(const TMessageBox& box);
