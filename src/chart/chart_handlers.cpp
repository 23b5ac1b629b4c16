#include "chart/chart_rows.h"
#include "form1/form1.h"
#include "options/language_texts.h"

namespace {

const AnsiString& HeadingText(const TForm1& form, ChartHeading heading) {
  const TLanguageTexts& texts = LanguageTexts(form.State.LanguageCode);
  return heading == chKeyboard ? texts.KeyboardHeading : texts.KeypadHeading;
}

void ShowView(TForm1& form, const ChartView& view) {
  form.ListBox1->Clear();
  form.ListBox1->Font().SetName(view.FontName);
  form.ListBox1->Font().SetSize(view.FontSize);
  for (const std::string& row : view.Rows) form.ListBox1->Add(row);
}

void EnterCodeRange(TForm1& form, ChartMode mode) {
  const bool printableOnly = form.CheckBox1->Checked();
  const ChartView view = BuildChartView(mode, printableOnly);
  form.CheckBox1->SetEnabled(view.FilterEnabled);
  form.Label1->SetCaption(HeadingText(form, view.Heading));
  form.State.AllFlag = mode == cmAll ? 1 : 0;
  form.State.StampFlag = printableOnly ? 1 : 0;
  ShowView(form, view);
}

}  // namespace

void TForm1::RadioButton1Enter(TObject*) { EnterCodeRange(*this, cmAll); }

void TForm1::RadioButton2Enter(TObject*) { EnterCodeRange(*this, cmExtended); }

void TForm1::RadioButton3Enter(TObject*) {
  const ChartView view = BuildChartView(cmEuro, false);
  ListBox1->SetShowHint(false);
  Suggerimento1->SetChecked(false);
  CheckBox1->SetEnabled(view.FilterEnabled);
  Label1->SetCaption(HeadingText(*this, view.Heading));
  ShowView(*this, view);
}

void TForm1::CheckBox1Click(TObject*) {
  if (RadioButton3->Checked()) return;
  if (RadioButton1->Checked()) {
    RadioButton1Enter(this);
  } else {
    RadioButton2Enter(this);
  }
}
