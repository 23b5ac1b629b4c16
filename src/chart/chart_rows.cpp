#include "chart/chart_rows.h"

namespace {

struct CodeRange {
  uint8_t First;
  uint8_t Last;
};

constexpr CodeRange kPrintableRanges[] = {
    {32, 126}, {128, 175}, {181, 184}, {189, 190}, {198, 199}, {207, 216}, {221, 222}, {224, 255},
};

// Byte 128 is the Euro sign of code page 1252, the code page of the font these rows are drawn in.
const std::vector<std::string> kEuroRows = {
    "\x80   Ctrl Alt 5",
    "\x80   Ctrl Alt E",
    "\x80   Alt 0128",
};

}  // namespace

bool IsPrintableCode(uint8_t code) {
  for (const CodeRange& range : kPrintableRanges)
    if (code >= range.First && code <= range.Last) return true;
  return false;
}

std::string FormatChartRow(uint8_t code) {
  std::string row(1, static_cast<char>(code));
  row += "  Alt ";
  row += std::to_string(code);
  return row;
}

std::vector<std::string> BuildChartRows(ChartMode mode, bool printableOnly) {
  if (mode == cmEuro) return kEuroRows;
  std::vector<std::string> rows;
  rows.reserve(255);
  // An 8-bit counter that stops when it wraps: 255 is the last code visited and 0 is never listed.
  uint8_t code = mode == cmAll ? 1 : 128;
  do {
    if (!printableOnly || IsPrintableCode(code)) rows.push_back(FormatChartRow(code));
    ++code;
  } while (code != 0);
  return rows;
}
