#pragma once

#include <vector>

class TWinControl;

// Every windowed control under root by tab order, each container followed at once by its own controls.
std::vector<TWinControl*> TabSequence(const TWinControl& root);

// The next control that Tab (or Shift+Tab) reaches from current, wrapping; null when there is none.
TWinControl* NextTabStop(const TWinControl& root, const TWinControl* current, bool backward);

// The next control of current's parent for the arrow keys, tab stop or not, wrapping; null when there is none.
TWinControl* NextInGroup(const TWinControl& current, bool backward);
