#pragma once

class TWinControl;

// The next control that Tab (or Shift+Tab) reaches from current, wrapping; null when there is none.
TWinControl* NextTabStop(const TWinControl& root, const TWinControl* current, bool backward);

// The next control of current's parent for the arrow keys, tab stop or not, wrapping; null when there is none.
TWinControl* NextInGroup(const TWinControl& current, bool backward);
