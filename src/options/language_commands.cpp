#include "form1/form1.h"
#include "options/language_texts.h"

namespace {

void ApplyLanguage(TForm1& form, std::int32_t languageCode) {
  form.State.LanguageCode = languageCode;
  form.Italiano1->SetChecked(languageCode == 0);
  form.English1->SetChecked(languageCode != 0);
  const TLanguageTexts& texts = LanguageTexts(languageCode);
  form.Label1->SetCaption(texts.KeypadHeading);
  form.GroupBox1->SetCaption(texts.GroupCaption);
  form.RadioButton1->SetCaption(texts.AllCaption);
  form.RadioButton2->SetCaption(texts.ExtendedCaption);
  form.CheckBox1->SetCaption(texts.PrintableCaption);
  form.Esci1->SetCaption(texts.QuitCaption);
  form.Opzioni1->SetCaption(texts.OptionsCaption);
  form.OnTop1->SetCaption(texts.LanguagesCaption);
  form.Italiano1->SetCaption(texts.ItalianCaption);
  form.English1->SetCaption(texts.EnglishCaption);
  form.Inprimopiano1->SetCaption(texts.StayOnTopCaption);
  form.VediBarra1->SetCaption(texts.MoveableCaption);
  form.ListBox1->SetHint(texts.ListHint);
  form.Suggerimento1->SetCaption(texts.ShowHintCaption);
  form.NascondiFiltri1->SetCaption(texts.HideFiltersCaption);
  if (form.RadioButton3->Checked()) form.Label1->SetCaption(texts.KeyboardHeading);
}

}  // namespace

void TForm1::Italiano1Click(TObject*) { ApplyLanguage(*this, 0); }

void TForm1::English1Click(TObject*) { ApplyLanguage(*this, 1); }
