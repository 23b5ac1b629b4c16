#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "headless_program.h"

namespace {

struct ChartState {
  std::size_t rows;
  unsigned char firstCode;
  const char* heading;
  const char* face;
  int points;
  bool filterEnabled;
  bool filterChecked;
  int allFlag;
  int stampFlag;
  bool hint;
};

struct Step {
  const char* what;
  std::function<void(TForm1&)> act;
  ChartState after;
};

void ExpectState(const TForm1& form, const ChartState& expected) {
  const auto& items = form.ListBox1->Items();
  ASSERT_EQ(items.size(), expected.rows);
  EXPECT_EQ(static_cast<unsigned char>(items.front()[0]), expected.firstCode);
  EXPECT_EQ(form.Label1->Caption(), expected.heading);
  EXPECT_EQ(form.ListBox1->Font().Name(), expected.face);
  EXPECT_EQ(form.ListBox1->Font().Size(), expected.points);
  EXPECT_EQ(form.CheckBox1->Enabled(), expected.filterEnabled);
  EXPECT_EQ(form.CheckBox1->Checked(), expected.filterChecked);
  EXPECT_EQ(form.State.AllFlag, expected.allFlag);
  EXPECT_EQ(form.State.StampFlag, expected.stampFlag);
  EXPECT_EQ(form.ListBox1->ShowHint(), expected.hint);
  EXPECT_EQ(form.Suggerimento1->Checked(), expected.hint);
}

void RunSteps(TForm1& form, const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act(form);
    ExpectState(form, step.after);
  }
}

const char* const Keypad = "Chr    Codice Keypad";
const char* const Keyboard = "Chr    Codice Tastiera";

TEST(ChartHandlers, UserMovesThroughEveryModeAndFilter) {
  THeadlessProgram program;
  TForm1& form = program.Start();
  ExpectState(form, {195, 32, Keypad, "Terminal", 12, true, true, 1, 1, true});
  RunSteps(form, {
      {"filter off in All", [](TForm1& f) { f.UserClicked(*f.CheckBox1); },
       {255, 1, Keypad, "Terminal", 12, true, false, 1, 0, true}},
      {"Extended", [](TForm1& f) { f.UserClicked(*f.RadioButton2); },
       {128, 128, Keypad, "Terminal", 12, true, false, 0, 0, true}},
      {"filter on in Extended", [](TForm1& f) { f.UserClicked(*f.CheckBox1); },
       {100, 128, Keypad, "Terminal", 12, true, true, 0, 1, true}},
      {"Euro", [](TForm1& f) { f.UserClicked(*f.RadioButton3); },
       {3, 0x80, Keyboard, "Arial", 16, false, true, 0, 1, false}},
      {"filter handler in Euro", [](TForm1& f) { f.CheckBox1Click(nullptr); },
       {3, 0x80, Keyboard, "Arial", 16, false, true, 0, 1, false}},
      {"disabled filter clicked in Euro", [](TForm1& f) { f.UserClicked(*f.CheckBox1); },
       {3, 0x80, Keyboard, "Arial", 16, false, true, 0, 1, false}},
      {"back to All keeps the filter and leaves the hint off", [](TForm1& f) { f.UserClicked(*f.RadioButton1); },
       {195, 32, Keypad, "Terminal", 12, true, true, 1, 1, false}},
      {"same mode entered again", [](TForm1& f) { f.RadioButton1Enter(nullptr); },
       {195, 32, Keypad, "Terminal", 12, true, true, 1, 1, false}},
  });
}

TEST(ChartHandlers, FilterHandlerFollowsTheCheckedRadioButtonNotTheLastModeShown) {
  THeadlessProgram program;
  TForm1& form = program.Start();
  form.UserClicked(*form.RadioButton2);
  const std::size_t changes = program.backend.peers.calls.size();
  form.RadioButton1->SetChecked(true);
  EXPECT_EQ(form.ListBox1->Items().size(), 100u) << "checking a radio button by program rebuilds nothing";
  form.CheckBox1->SetChecked(true);
  EXPECT_EQ(program.backend.peers.calls.size(), changes + 2) << "setting the value it has runs nothing";
  form.CheckBox1->SetChecked(false);
  ExpectState(form, {255, 1, Keypad, "Terminal", 12, true, false, 1, 0, true});
}

TEST(ChartHandlers, EnglishHeadingsFollowTheModes) {
  THeadlessProgram program;
  TForm1& form = program.Start();
  Form1->State.LanguageCode = 1;
  form.UserClicked(*form.RadioButton3);
  EXPECT_EQ(form.Label1->Caption(), "Chr    Keyboard Code");
  form.UserClicked(*form.RadioButton2);
  EXPECT_EQ(form.Label1->Caption(), "Chr    Keypad Code");
}

}  // namespace
