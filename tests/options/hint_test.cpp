#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless_program.h"

static bool operator==(const TMessageBox& a, const TMessageBox& b) {
  return a.Caption == b.Caption && a.Text == b.Text && a.Icon == b.Icon;
}

static void PrintTo(const TMessageBox& box, std::ostream* out) {
  *out << '"' << box.Caption << "\" \"" << box.Text << "\" icon " << static_cast<int>(box.Icon);
}

namespace {

enum class TAction { Wait, Move, Pick, EnterEuro, EnterAll, English };

struct HintStep {
  unsigned waitMs;  // the virtual clock moves on first
  TAction action;
  bool hint;
  bool counting;
};

struct HintScenario {
  const char* name;
  std::vector<HintStep> steps;
};

void Act(TForm1& form, TAction action) {
  switch (action) {
    case TAction::Wait:
      break;
    case TAction::Move:
      form.ListBox1->UserMouseMoved(30, 12);
      break;
    case TAction::Pick:
      form.Suggerimento1->UserPicked();
      break;
    case TAction::EnterEuro:
      form.UserClicked(*form.RadioButton3);
      break;
    case TAction::EnterAll:
      form.UserClicked(*form.RadioButton1);
      break;
    case TAction::English:
      form.English1->UserPicked();
      break;
  }
}

void ExpectHint(const THeadlessProgram& program, const TForm1& form, bool hint, bool counting) {
  EXPECT_EQ(form.ListBox1->ShowHint(), hint);
  EXPECT_EQ(form.Suggerimento1->Checked(), hint) << "the mark always equals the hint switch";
  EXPECT_EQ(form.Timer1->Enabled(), counting);
  EXPECT_EQ(program.backend.TimerRunning(*form.Timer1), counting);
}

constexpr TAction Wait = TAction::Wait, Move = TAction::Move, Pick = TAction::Pick, Euro = TAction::EnterEuro,
                  All = TAction::EnterAll, English = TAction::English;

TEST(UsageHint, StateTableOnTheVirtualClock) {
  const std::vector<HintScenario> scenarios{
      {"without a move over the list the hint stays on", {{0, Wait, true, false}, {600000, Wait, true, false}}},
      {"the first move starts the count and later moves do not postpone it",
       {{1000, Move, true, true},
        {5000, Move, true, true},
        {14999, Move, true, true},
        {1, Wait, false, false},
        {60000, Wait, false, false}}},
      {"a move after the tick counts again and its tick shows nothing new",
       {{0, Move, true, true}, {20000, Move, false, true}, {19999, Wait, false, true}, {1, Wait, false, false}}},
      {"picking while on stops the count at once",
       {{0, Move, true, true}, {5000, Pick, false, false}, {30000, Wait, false, false}, {0, Move, false, true}}},
      {"picking while off and idle starts a full count",
       {{0, Pick, false, false},
        {3000, Pick, true, true},
        {10000, Move, true, true},
        {9999, Wait, true, true},
        {1, Wait, false, false}}},
      {"picking while off and counting lets the running count end",
       {{0, Move, true, true},
        {20000, Move, false, true},
        {5000, Pick, true, true},
        {14999, Wait, true, true},
        {1, Wait, false, false}}},
      {"the Euro mode switches the hint off, leaves the timer and keeps the item from switching it on",
       {{0, Move, true, true},
        {2000, Euro, false, true},
        {1000, Pick, false, true},
        {17000, Wait, false, false},
        {0, Pick, false, false},
        {0, Move, false, true},
        {0, All, false, true},
        {20000, Wait, false, false},
        {0, Pick, true, true}}},
      {"a language change leaves the hint and the count alone",
       {{0, English, true, false},
        {0, Move, true, true},
        {0, English, true, true},
        {20000, Wait, false, false},
        {0, English, false, false}}},
  };
  for (const HintScenario& scenario : scenarios) {
    SCOPED_TRACE(scenario.name);
    THeadlessProgram program;
    TForm1& form = program.Start();
    ExpectHint(program, form, true, false);
    for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i + 1));
      const HintStep& step = scenario.steps[i];
      program.backend.Advance(step.waitMs);
      Act(form, step.action);
      ExpectHint(program, form, step.hint, step.counting);
    }
    EXPECT_TRUE(program.backend.messageBoxes.empty());
  }
}

TEST(UsageHint, WithoutASystemTimerTheErrorBoxShowsAndTheHintStaysUntilPicked) {
  THeadlessProgram program;
  TForm1& form = program.Start();
  program.backend.timersAvailable = false;
  const TMessageBox noTimer{"ASCII Runetab - 32 bit", "Not enough timers available.", TMessageIcon::Error};
  const auto& boxes = program.backend.messageBoxes;

  Act(form, Move);
  EXPECT_EQ(boxes, std::vector<TMessageBox>{noTimer});
  EXPECT_TRUE(form.Timer1->Enabled()) << "the flag stays set although nothing counts";
  Act(form, Move);
  program.backend.Advance(60000);
  EXPECT_EQ(boxes.size(), 1u) << "later moves raise nothing";
  EXPECT_TRUE(form.ListBox1->ShowHint());
  EXPECT_TRUE(form.Suggerimento1->Checked());

  Act(form, Pick);
  EXPECT_FALSE(form.ListBox1->ShowHint());
  EXPECT_FALSE(form.Suggerimento1->Checked());
  EXPECT_FALSE(form.Timer1->Enabled());
  EXPECT_EQ(boxes.size(), 1u);

  Act(form, Pick);
  EXPECT_EQ(boxes, (std::vector<TMessageBox>{noTimer, noTimer}));
  EXPECT_TRUE(form.Timer1->Enabled());
  EXPECT_FALSE(form.ListBox1->ShowHint()) << "the steps after the timer's did not run";
  EXPECT_FALSE(form.Suggerimento1->Checked());
}

TEST(AboutBox, SameInformationBoxInBothLanguagesAndTheHintTimerTicksWhileItIsOpen) {
  THeadlessProgram program;
  TForm1& form = program.Start();
  Act(form, Move);
  program.backend.whileBoxOpen = [&program](const TMessageBox&) { program.backend.Advance(20000); };
  form.Info1->UserPicked();
  EXPECT_FALSE(form.ListBox1->ShowHint()) << "the tick came while the box was open";
  program.backend.whileBoxOpen = nullptr;
  form.English1->UserPicked();
  form.Info1->UserPicked();

  const auto& boxes = program.backend.messageBoxes;
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].Caption, "Information");
  EXPECT_EQ(boxes[0].Icon, TMessageIcon::Information);
  EXPECT_NE(boxes[0].Text.find("ASCII Runetab"), std::string::npos) << boxes[0].Text;
  EXPECT_NE(boxes[0].Text.find("v.2.0"), std::string::npos) << boxes[0].Text;
  EXPECT_EQ(boxes[1].Caption, boxes[0].Caption);
  EXPECT_EQ(boxes[1].Icon, boxes[0].Icon);
  EXPECT_EQ(boxes[1].Text, boxes[0].Text);
  EXPECT_FALSE(program.backend.quitRequested);
}

TEST(Quit, QuitAndCloseRequestTheEndAndTheEndSavesTheSettings) {
  struct Way {
    const char* name;
    void (*end)(TForm1&);
  };
  for (const Way& way : {Way{"Quit", [](TForm1& f) { f.Esci1->UserPicked(); }},
                         Way{"close", [](TForm1& f) { f.UserCloseRequested(); }}}) {
    SCOPED_TRACE(way.name);
    THeadlessProgram program;
    TForm1& form = program.Start();
    way.end(form);
    EXPECT_TRUE(program.backend.quitRequested);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(program.ReadSettings(), "<none>") << "nothing is written before the window is destroyed";
    program.Stop();
    EXPECT_NE(program.ReadSettings().find("Hide=218"), std::string::npos) << program.ReadSettings();
    EXPECT_TRUE(program.backend.messageBoxes.empty());
  }
}

}  // namespace
