#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The pure chart logic: which rows, heading and list font each mode shows. Rows are raw bytes, not Unicode.

enum ChartMode { cmAll, cmExtended, cmEuro };

// The printable characters of code page 850: ASCII 32 to 126 and the extended codes that are neither shades, box
// drawing nor blocks.
bool IsPrintableCode(uint8_t code);

// The raw code byte, two blanks, "Alt " and the decimal code: the keystrokes that type the byte's OEM character.
std::string FormatChartRow(uint8_t code);

// The rows of a mode, top to bottom. The Euro rows ignore printableOnly.
std::vector<std::string> BuildChartRows(ChartMode mode, bool printableOnly);

// The heading over the list: the keypad one for the code rows, the keyboard one for the Euro rows. Its text is the
// language's (options/language_texts.h).
enum ChartHeading { chKeypad, chKeyboard };

// Everything a mode puts on screen: the heading, the list's font, whether the printable filter can be used, the rows.
struct ChartView {
  ChartHeading Heading;
  std::string FontName;
  int FontSize;
  bool FilterEnabled;
  std::vector<std::string> Rows;
};

ChartView BuildChartView(ChartMode mode, bool printableOnly);
