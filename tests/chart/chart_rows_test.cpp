#include "chart/chart_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

uint8_t CodeOf(const std::string& row) { return static_cast<uint8_t>(row.at(0)); }

TEST(ChartRows, PrintableBoundaries) {
  struct Case {
    int Code;
    bool Printable;
  };
  const Case cases[] = {
      {0, false},   {1, false},   {31, false},  {32, true},   {126, true},  {127, false}, {128, true},
      {175, true},  {176, false}, {180, false}, {181, true},  {184, true},  {185, false}, {188, false},
      {189, true},  {190, true},  {191, false}, {197, false}, {198, true},  {199, true},  {200, false},
      {206, false}, {207, true},  {216, true},  {217, false}, {220, false}, {221, true},  {222, true},
      {223, false}, {224, true},  {254, true},  {255, true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsPrintableCode(static_cast<uint8_t>(c.Code)), c.Printable) << "code " << c.Code;
}

TEST(ChartRows, CountsAndRangePerMode) {
  struct Case {
    const char* Name;
    ChartMode Mode;
    bool PrintableOnly;
    size_t Count;
    int First;
    int Last;
  };
  const Case cases[] = {
      {"all", cmAll, false, 255, 1, 255},
      {"all printable", cmAll, true, 195, 32, 255},
      {"extended", cmExtended, false, 128, 128, 255},
      {"extended printable", cmExtended, true, 100, 128, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::vector<std::string> rows = BuildChartRows(c.Mode, c.PrintableOnly);
    ASSERT_EQ(rows.size(), c.Count);
    EXPECT_EQ(CodeOf(rows.front()), c.First);
    EXPECT_EQ(CodeOf(rows.back()), c.Last);
    for (size_t i = 0; i < rows.size(); ++i) {
      const uint8_t code = CodeOf(rows[i]);
      EXPECT_NE(code, 0);
      if (i > 0) {
        EXPECT_GT(code, CodeOf(rows[i - 1])) << "row " << i;
      }
      EXPECT_EQ(rows[i], FormatChartRow(code));
      if (c.PrintableOnly) {
        EXPECT_TRUE(IsPrintableCode(code)) << "code " << int{code};
      }
    }
  }
}

TEST(ChartRows, ExactBytesWhereTheLengthChanges) {
  struct Case {
    int Code;
    std::string Row;
  };
  const Case cases[] = {
      {1, "\x01  Alt 1"},    {9, "\x09  Alt 9"},   {10, "\x0A  Alt 10"}, {32, "   Alt 32"},
      {65, "A  Alt 65"},     {99, "c  Alt 99"},    {100, "d  Alt 100"},  {127, "\x7F  Alt 127"},
      {128, "\x80  Alt 128"}, {255, "\xFF  Alt 255"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatChartRow(static_cast<uint8_t>(c.Code)), c.Row) << "code " << c.Code;
}

TEST(ChartRows, EuroRowsIgnoreTheFilter) {
  const std::vector<std::string> euro = {"\x80   Ctrl Alt 5", "\x80   Ctrl Alt E", "\x80   Alt 0128"};
  EXPECT_EQ(BuildChartRows(cmEuro, false), euro);
  EXPECT_EQ(BuildChartRows(cmEuro, true), euro);
}

TEST(ChartView, HeadingFontAndFilterPerMode) {
  struct Case {
    ChartMode Mode;
    ChartHeading Heading;
    const char* FontName;
    int FontSize;
    bool FilterEnabled;
  };
  const Case cases[] = {
      {cmAll, chKeypad, "Terminal", 12, true},
      {cmExtended, chKeypad, "Terminal", 12, true},
      {cmEuro, chKeyboard, "Arial", 16, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.Mode);
    for (bool printableOnly : {false, true}) {
      const ChartView view = BuildChartView(c.Mode, printableOnly);
      EXPECT_EQ(view.Heading, c.Heading);
      EXPECT_EQ(view.FontName, c.FontName);
      EXPECT_EQ(view.FontSize, c.FontSize);
      EXPECT_EQ(view.FilterEnabled, c.FilterEnabled);
      EXPECT_EQ(view.Rows, BuildChartRows(c.Mode, printableOnly));
    }
  }
}

}  // namespace
