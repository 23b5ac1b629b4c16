#pragma once

// The design's numbers are pixels at 96 dpi; the screen's are the monitor's. The whole window scales by one factor,
// its dpi / 96, as the Qt program scales as a whole, so what the layer and the settings file hold stays in 96-dpi
// units and a file moves between machines unchanged.
int ScreenDpi();
// A new monitor's density (WM_DPICHANGED).
void SetScreenDpi(int dpi);
int ToScreen(int design);
int ToDesign(int screen);
// A length of the screen in design units, never past the screen's edge once scaled back.
int ScreenToDesignFloor(int screen);

// A rectangle of the design on the screen.
struct TScreenRect {
  int left, top, width, height;
};
TScreenRect ToScreen(int left, int top, int width, int height);
