#include "chart/chart_rows.h"
#include "form1/form1.h"
#include "options/language_texts.h"
#include "platform/system_metrics.h"

void TForm1::FormCreate(TObject*) {
  for (const std::string& row : BuildChartRows(cmAll, false)) ListBox1->Add(row);
  SetLeft(GetSystemMetrics(SM_CXSCREEN) - ClientWidth());
  SetTop(0);
  SetBorderStyle(bsNone);
  ListBox1->SetHint(LanguageTexts(0).ListHint);
  ListBox1->SetShowHint(true);
  RestoreSettings();
}
