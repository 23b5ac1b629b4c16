#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "headless_program.h"

namespace {

enum class TCommand { Moveable, HideFilters };

struct WindowState {
  bool captionBar;
  bool filtersHidden;
};

struct SizeRow {
  const char* name;
  WindowState before;
  TCommand command;
  WindowState after;
  int width;
  int height;
};

// Where the window is before each command, and what the command makes of it. The client area is 155 wide in every
// state: 163 outer with the caption bar's frame, 155 without.
const std::vector<SizeRow> SizeTable{
    {"Moveable on, filters shown", {false, false}, TCommand::Moveable, {true, false}, 163, 249},
    {"Moveable on, filters hidden", {false, true}, TCommand::Moveable, {true, true}, 163, 155},
    {"Moveable off, filters shown", {true, false}, TCommand::Moveable, {false, false}, 155, 218},
    {"Moveable off, filters hidden", {true, true}, TCommand::Moveable, {false, true}, 155, 123},
    {"hide filters with caption bar", {true, false}, TCommand::HideFilters, {true, true}, 163, 155},
    {"show filters with caption bar (250, not 249)", {true, true}, TCommand::HideFilters, {true, false}, 163, 250},
    {"hide filters without caption bar", {false, false}, TCommand::HideFilters, {false, true}, 155, 123},
    {"show filters without caption bar", {false, true}, TCommand::HideFilters, {false, false}, 155, 218},
};

struct Context {
  const char* name;
  std::function<void(TForm1&)> enter;
  std::size_t rows;
  bool hint;
};

// The commands work the same way whatever the chart shows and whether the hint is on.
const std::vector<Context> Contexts{
    {"All mode, hint on", [](TForm1&) {}, 195, true},
    {"Euro mode", [](TForm1& f) { f.UserClicked(*f.RadioButton3); }, 3, false},
};

void Pick(TForm1& form, TCommand command) {
  (command == TCommand::Moveable ? form.VediBarra1 : form.NascondiFiltri1)->UserPicked();
}

void Reach(TForm1& form, WindowState state) {
  if (state.captionBar) Pick(form, TCommand::Moveable);
  if (state.filtersHidden) Pick(form, TCommand::HideFilters);
}

TEST(WindowOptions, SizeTablesFromEachOfTheFourStates) {
  for (const Context& context : Contexts) {
    for (const SizeRow& row : SizeTable) {
      SCOPED_TRACE(std::string(context.name) + ": " + row.name);
      THeadlessProgram program;
      TForm1& form = program.Start();
      ASSERT_EQ(form.Width(), 155);
      context.enter(form);
      Reach(form, row.before);
      ASSERT_EQ(form.VediBarra1->Checked(), row.before.captionBar);
      ASSERT_EQ(form.NascondiFiltri1->Checked(), row.before.filtersHidden);

      Pick(form, row.command);

      EXPECT_EQ(form.Width(), row.width);
      EXPECT_EQ(form.Height(), row.height);
      EXPECT_EQ(form.VediBarra1->Checked(), row.after.captionBar);
      EXPECT_EQ(form.NascondiFiltri1->Checked(), row.after.filtersHidden);
      EXPECT_EQ(form.BorderStyle(), row.after.captionBar ? bsSingle : bsNone);
      EXPECT_EQ(Form1->State.MoveFlag, row.after.captionBar ? 1 : 0);
      EXPECT_EQ(form.FormStyle(), fsStayOnTop);
      EXPECT_EQ(Form1->State.OnTopFlag, 1);
      EXPECT_EQ(form.ListBox1->Items().size(), context.rows);
      EXPECT_EQ(form.ListBox1->ShowHint(), context.hint);
      EXPECT_TRUE(program.backend.messageBoxes.empty());
    }
  }
}

TEST(WindowOptions, StayOnTopFollowsItsMarkAndLastsAcrossCaptionBarToggles) {
  struct Step {
    const char* what;
    TMenuItem* TForm1::*item;
    bool onTop;
  };
  const std::vector<Step> steps{
      {"caption bar on", &TForm1::VediBarra1, true},      {"caption bar off", &TForm1::VediBarra1, true},
      {"stay on top off", &TForm1::Inprimopiano1, false}, {"caption bar on", &TForm1::VediBarra1, false},
      {"stay on top on", &TForm1::Inprimopiano1, true},   {"caption bar off", &TForm1::VediBarra1, true},
      {"stay on top off", &TForm1::Inprimopiano1, false},
  };
  for (const Context& context : Contexts) {
    SCOPED_TRACE(context.name);
    THeadlessProgram program;
    TForm1& form = program.Start();
    context.enter(form);
    ASSERT_EQ(form.FormStyle(), fsStayOnTop);
    for (const Step& step : steps) {
      SCOPED_TRACE(step.what);
      (form.*step.item)->UserPicked();
      EXPECT_EQ(form.Inprimopiano1->Checked(), step.onTop);
      EXPECT_EQ(form.FormStyle(), step.onTop ? fsStayOnTop : fsNormal);
      EXPECT_EQ(Form1->State.OnTopFlag, step.onTop ? 1 : 0);
      EXPECT_EQ(form.ListBox1->ShowHint(), context.hint);
    }
  }
}

TEST(WindowOptions, CaptionBarToggleKeepsPlaceListAndOtherMarks) {
  THeadlessProgram program;
  TForm1& form = program.Start();
  form.English1->UserPicked();
  form.Inprimopiano1->UserPicked();
  form.NascondiFiltri1->UserPicked();
  form.Suggerimento1->UserPicked();
  form.UserClicked(*form.RadioButton2);
  DragWindow(form, 300, 200);
  form.ListBox1->SetTopIndex(40);
  form.ListBox1->SetItemIndex(45);
  const std::vector<AnsiString> rows = form.ListBox1->Items();
  const auto marks = [&form] {
    return std::vector<bool>{form.Italiano1->Checked(), form.English1->Checked(), form.Inprimopiano1->Checked(),
                             form.Suggerimento1->Checked(), form.NascondiFiltri1->Checked()};
  };
  const std::vector<bool> marksBefore = marks();
  ASSERT_EQ(marksBefore, (std::vector<bool>{false, true, false, false, true}));

  for (const bool captionBar : {true, false, true}) {
    SCOPED_TRACE(captionBar ? "caption bar on" : "caption bar off");
    form.VediBarra1->UserPicked();
    EXPECT_EQ(form.VediBarra1->Checked(), captionBar);
    EXPECT_EQ(form.Left(), 300);
    EXPECT_EQ(form.Top(), 200);
    EXPECT_EQ(form.ListBox1->Items(), rows);
    EXPECT_EQ(form.ListBox1->ItemIndex(), 45);
    EXPECT_EQ(form.ListBox1->TopIndex(), 40);
    EXPECT_EQ(marks(), marksBefore);
    EXPECT_TRUE(form.RadioButton2->Checked());
    EXPECT_TRUE(form.CheckBox1->Checked());
    EXPECT_EQ(form.FormStyle(), fsNormal);
  }
}

}  // namespace
