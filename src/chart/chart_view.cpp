#include "chart/chart_rows.h"

// The code rows are drawn in the OEM face, so each byte shows the character that Alt and its code type; the Euro rows
// need a code page 1252 face to show byte 128 as the Euro sign.
ChartView BuildChartView(ChartMode mode, bool printableOnly) {
  if (mode == cmEuro) return {chKeyboard, "Arial", 16, false, BuildChartRows(cmEuro, printableOnly)};
  return {chKeypad, "Terminal", 12, true, BuildChartRows(mode, printableOnly)};
}
