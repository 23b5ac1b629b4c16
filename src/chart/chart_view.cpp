#include "chart/chart_rows.h"

std::string KeypadHeading(int32_t languageCode) {
  return languageCode == 0 ? "Chr    Codice Keypad" : "Chr    Keypad Code";
}

std::string KeyboardHeading(int32_t languageCode) {
  return languageCode == 0 ? "Chr    Codice Tastiera" : "Chr    Keyboard Code";
}

// The code rows are drawn in the OEM face, so each byte shows the character that Alt and its code type; the Euro rows
// need a code page 1252 face to show byte 128 as the Euro sign.
ChartView BuildChartView(ChartMode mode, bool printableOnly, int32_t languageCode) {
  if (mode == cmEuro)
    return {KeyboardHeading(languageCode), "Arial", 16, false, BuildChartRows(cmEuro, printableOnly)};
  return {KeypadHeading(languageCode), "Terminal", 12, true, BuildChartRows(mode, printableOnly)};
}
