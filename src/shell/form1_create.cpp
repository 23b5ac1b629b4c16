#include "chart/chart_rows.h"
#include "form1/form1.h"
#include "options/language_texts.h"
#include "platform/monitors.h"

void TForm1::FormCreate(TObject*) {
  for (const std::string& row : BuildChartRows(cmAll, false)) ListBox1->Add(row);
  // The top right of the screen: the primary monitor.
  const TRect screen = PrimaryMonitor();
  SetLeft(screen.Left + screen.Width - ClientWidth());
  SetTop(screen.Top);
  SetBorderStyle(bsNone);
  ListBox1->SetHint(LanguageTexts(0).ListHint);
  ListBox1->SetShowHint(true);
  RestoreSettings();
}
