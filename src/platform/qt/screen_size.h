#pragma once

// The screen's extent in device-independent pixels for the window to be placed against its edge. Qt gives that extent
// rounded to the nearest pixel and rounds a window's place and size again on the way back to device pixels, so on a
// fractional scale a window placed against the edge could end a pixel past it: there the extent is the largest one
// that no rounding takes past the screen, whatever its width in device pixels was. A whole scale keeps the extent as Qt gives it: a window's place and size
// then need no rounding, and a screen an odd number of device pixels wide at scale 2 is no real screen.
int FittingScreenExtent(int logical, double scale);
