#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "headless_program.h"
#include "options/language_texts.h"

namespace {

struct CaptionRow {
  const char* what;
  std::function<AnsiString(const TForm1&)> text;
  const char* italian;
  const char* english;
};

// Every text the language commands set, exact to the byte; the heading is checked apart since it follows the mode.
const std::vector<CaptionRow>& CaptionTable() {
  static const std::vector<CaptionRow> rows{
      {"GroupBox1", [](const TForm1& f) { return f.GroupBox1->Caption(); }, " Caratteri ", " Characters "},
      {"RadioButton1", [](const TForm1& f) { return f.RadioButton1->Caption(); }, "Tutti", "All"},
      {"RadioButton2", [](const TForm1& f) { return f.RadioButton2->Caption(); }, "Solo Estesi", "Wide Only"},
      {"CheckBox1", [](const TForm1& f) { return f.CheckBox1->Caption(); }, "Solo Stampabili", "Printable Only"},
      {"Esci1", [](const TForm1& f) { return f.Esci1->Caption(); }, "Esci", "Quit"},
      {"Opzioni1", [](const TForm1& f) { return f.Opzioni1->Caption(); }, "Opzioni", "Options"},
      {"OnTop1", [](const TForm1& f) { return f.OnTop1->Caption(); }, "Lingue...", "Language..."},
      {"Italiano1", [](const TForm1& f) { return f.Italiano1->Caption(); }, "Italiano", "Italiano"},
      {"English1", [](const TForm1& f) { return f.English1->Caption(); }, "English", "English"},
      {"Inprimopiano1", [](const TForm1& f) { return f.Inprimopiano1->Caption(); }, "In primo piano", "Stay On Top"},
      {"VediBarra1", [](const TForm1& f) { return f.VediBarra1->Caption(); }, "Muovibile", "Moveable"},
      {"ListBox1 hint", [](const TForm1& f) { return f.ListBox1->Hint(); },
       "Nel tuo documento, tieni premuto <ALT> mentre digiti il codice numerico con il keypad...",
       "In your document, keep pressed <ALT> whilst you digit the number code with the keypad..."},
      {"Suggerimento1", [](const TForm1& f) { return f.Suggerimento1->Caption(); }, "Vedi consiglio...",
       "Show hint..."},
      {"NascondiFiltri1", [](const TForm1& f) { return f.NascondiFiltri1->Caption(); }, "Nascondi Filtri...",
       "Hide Filters..."},
  };
  return rows;
}

// What no language command may touch.
struct Untouched {
  AnsiString windowCaption, title, file, info, euro;
  std::vector<AnsiString> rows;
  AnsiString face;
  bool showHint, filterChecked, filterEnabled, timer;
  TFormStyle style;
  TFormBorderStyle border;
  int height;

  static Untouched Of(const TForm1& form) {
    return {form.Caption(),
            Application->Title(),
            form.File1->Caption(),
            form.Info1->Caption(),
            form.RadioButton3->Caption(),
            form.ListBox1->Items(),
            form.ListBox1->Font().Name(),
            form.ListBox1->ShowHint(),
            form.CheckBox1->Checked(),
            form.CheckBox1->Enabled(),
            form.Timer1->Enabled(),
            form.FormStyle(),
            form.BorderStyle(),
            form.Height()};
  }
  bool operator==(const Untouched&) const = default;
};

struct LanguageCase {
  const char* name;
  bool euro;
  TMenuItem* TForm1::*item;
  int languageCode;
  const char* heading;
};

// The headings over the list, which the chart picks by mode and the language words.
TEST(LanguageTexts, ZeroIsItalianAndEveryOtherCodeEnglish) {
  struct Case {
    std::int32_t code;
    const char* keypad;
    const char* keyboard;
  };
  const std::vector<Case> cases{
      {0, "Chr    Codice Keypad", "Chr    Codice Tastiera"},
      {1, "Chr    Keypad Code", "Chr    Keyboard Code"},
      {-1, "Chr    Keypad Code", "Chr    Keyboard Code"},
      {7, "Chr    Keypad Code", "Chr    Keyboard Code"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LanguageTexts(c.code).KeypadHeading, c.keypad) << c.code;
    EXPECT_EQ(LanguageTexts(c.code).KeyboardHeading, c.keyboard) << c.code;
  }
}

TEST(Languages, EachCommandSetsTheWholeCaptionTableAndNothingElse) {
  const std::vector<LanguageCase> cases{
      {"English in the All mode", false, &TForm1::English1, 1, "Chr    Keypad Code"},
      {"Italian in the All mode", false, &TForm1::Italiano1, 0, "Chr    Codice Keypad"},
      {"English in the Euro mode", true, &TForm1::English1, 1, "Chr    Keyboard Code"},
      {"Italian in the Euro mode", true, &TForm1::Italiano1, 0, "Chr    Codice Tastiera"},
  };
  for (const LanguageCase& c : cases) {
    SCOPED_TRACE(c.name);
    THeadlessProgram program;
    TForm1& form = program.Start();
    if (c.euro) form.UserClicked(*form.RadioButton3);
    // Start from the other language, so that every text has to change.
    (c.languageCode == 0 ? form.English1 : form.Italiano1)->UserPicked();
    const Untouched before = Untouched::Of(form);

    (form.*c.item)->UserPicked();

    EXPECT_EQ(Form1->State.LanguageCode, c.languageCode);
    EXPECT_EQ(form.Italiano1->Checked(), c.languageCode == 0);
    EXPECT_EQ(form.English1->Checked(), c.languageCode == 1);
    EXPECT_EQ(form.Label1->Caption(), c.heading);
    for (const CaptionRow& row : CaptionTable()) {
      EXPECT_EQ(row.text(form), c.languageCode == 0 ? row.italian : row.english) << row.what;
    }
    const Untouched after = Untouched::Of(form);
    EXPECT_TRUE(after == before);
    EXPECT_EQ(after.windowCaption, "ASCII Runetab");
    EXPECT_EQ(after.title, "ASCII Runetab - 32 bit");
    EXPECT_EQ(after.file, "File");
    EXPECT_EQ(after.info, "Info...");
    EXPECT_EQ(after.euro, "Euro \x80");
    EXPECT_TRUE(program.backend.messageBoxes.empty());
  }
}

TEST(Languages, HintTextFollowsTheLanguageWhetherTheHintIsOnOrOff) {
  for (const bool hintOn : {true, false}) {
    SCOPED_TRACE(hintOn ? "hint on" : "hint off");
    THeadlessProgram program;
    TForm1& form = program.Start();
    if (!hintOn) form.Suggerimento1->UserPicked();
    form.English1->UserPicked();
    EXPECT_EQ(form.ListBox1->Hint(),
              "In your document, keep pressed <ALT> whilst you digit the number code with the keypad...");
    EXPECT_EQ(form.ListBox1->ShowHint(), hintOn);
    EXPECT_EQ(form.Suggerimento1->Checked(), hintOn);
  }
}

TEST(Languages, ALaterModeChangeShowsTheHeadingOfTheLanguageInForce) {
  struct Step {
    const char* what;
    std::function<void(TForm1&)> act;
    const char* heading;
  };
  THeadlessProgram program;
  TForm1& form = program.Start();
  const std::vector<Step> steps{
      {"English", [](TForm1& f) { f.English1->UserPicked(); }, "Chr    Keypad Code"},
      {"Euro", [](TForm1& f) { f.UserClicked(*f.RadioButton3); }, "Chr    Keyboard Code"},
      {"Extended", [](TForm1& f) { f.UserClicked(*f.RadioButton2); }, "Chr    Keypad Code"},
      {"Italian", [](TForm1& f) { f.Italiano1->UserPicked(); }, "Chr    Codice Keypad"},
      {"Euro again", [](TForm1& f) { f.UserClicked(*f.RadioButton3); }, "Chr    Codice Tastiera"},
      {"All", [](TForm1& f) { f.UserClicked(*f.RadioButton1); }, "Chr    Codice Keypad"},
  };
  for (const Step& step : steps) {
    step.act(form);
    EXPECT_EQ(form.Label1->Caption(), step.heading) << step.what;
  }
}

TEST(Languages, ChoosingTheCurrentLanguageAgainChangesNothing) {
  for (TMenuItem* TForm1::*item : {&TForm1::Italiano1, &TForm1::English1}) {
    THeadlessProgram program;
    TForm1& form = program.Start();
    (form.*item)->UserPicked();
    const std::size_t changes = program.backend.peers.calls.size();
    const std::int32_t languageCode = Form1->State.LanguageCode;
    (form.*item)->UserPicked();
    EXPECT_EQ(program.backend.peers.calls.size(), changes) << (form.*item)->Name();
    EXPECT_EQ(Form1->State.LanguageCode, languageCode);
  }
}

}  // namespace
