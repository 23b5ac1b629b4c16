#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "headless_program.h"

namespace {

struct KeyStep {
  TKey key;
  bool shift;
  const char* focused;
  int rebuilds;
  std::size_t rows;
};

class Focus : public ::testing::Test {
 protected:
  // Each key, then where the focus is, how many mode handlers ran and how many rows the list shows.
  void RunSteps(const std::vector<KeyStep>& steps) {
    for (const KeyStep& step : steps) {
      SCOPED_TRACE(step.focused);
      form.UserKeyPressed(step.key, {.shift = step.shift});
      ASSERT_NE(form.ActiveControl(), nullptr);
      EXPECT_EQ(form.ActiveControl()->Name(), step.focused);
      EXPECT_EQ(Rebuilds(), step.rebuilds);
      EXPECT_EQ(form.ListBox1->Items().size(), step.rows);
    }
  }

  // How many times the list was rebuilt since the last call: each rebuild is one run of a mode handler.
  int Rebuilds() {
    const std::vector<TPeerCall>& calls = program.backend.peers.calls;
    const auto count = std::count_if(calls.begin() + static_cast<long>(seen_), calls.end(), [this](const auto& call) {
      return call.component == form.ListBox1 && call.method == "ClearRows";
    });
    seen_ = calls.size();
    return static_cast<int>(count);
  }

  THeadlessProgram program;
  TForm1& form = program.Start();
  std::size_t seen_ = 0;
};

TEST_F(Focus, ListHasTheFocusAtStartAndNoModeHandlerRanSinceTheWindowOpened) {
  EXPECT_EQ(form.ActiveControl(), form.ListBox1);
  std::size_t shown = 0;
  const std::vector<TPeerCall>& calls = program.backend.peers.calls;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i] == TPeerCall{&form, "Visible", "1"}) shown = i;
  }
  ASSERT_GT(shown, 0u);
  seen_ = shown;
  EXPECT_EQ(Rebuilds(), 0);
}

TEST_F(Focus, TabVisitsTheListTheCheckedRadioButtonAndTheEnabledCheckBox) {
  Rebuilds();
  RunSteps({
               {TKey::Tab, false, "RadioButton1", 1, 195},
               {TKey::Tab, false, "CheckBox1", 0, 195},
               {TKey::Tab, false, "ListBox1", 0, 195},
               {TKey::Tab, true, "CheckBox1", 0, 195},
               {TKey::Tab, true, "RadioButton1", 1, 195},
               {TKey::Tab, true, "ListBox1", 0, 195},
  });
}

TEST_F(Focus, ArrowKeysWalkTheGroupAndWrapPassingOverTheDisabledCheckBox) {
  form.UserKeyPressed(TKey::Tab, {});
  Rebuilds();
  RunSteps({
               {TKey::Right, false, "RadioButton2", 1, 100},
               {TKey::Down, false, "CheckBox1", 0, 100},
               {TKey::Right, false, "RadioButton3", 1, 3},
               {TKey::Right, false, "RadioButton1", 1, 195},
               {TKey::Left, false, "RadioButton3", 1, 3},
               {TKey::Up, false, "RadioButton2", 1, 100},
               {TKey::Up, false, "RadioButton1", 1, 195},
  });
  EXPECT_TRUE(form.RadioButton1->Checked());
  EXPECT_FALSE(form.RadioButton3->Checked());
}

TEST_F(Focus, TabFromTheEuroRadioButtonSkipsTheDisabledCheckBox) {
  form.UserClicked(*form.RadioButton3);
  Rebuilds();
  RunSteps({
               {TKey::Tab, false, "ListBox1", 0, 3},
               {TKey::Tab, false, "RadioButton3", 1, 3},
  });
}

TEST_F(Focus, ClickOnTheFocusedRadioButtonRunsNothingAndArrowsInTheListAreTheLists) {
  Rebuilds();
  form.UserClicked(*form.RadioButton2);
  EXPECT_EQ(Rebuilds(), 1);
  form.UserClicked(*form.RadioButton2);
  EXPECT_EQ(Rebuilds(), 0);
  form.UserClicked(*form.ListBox1);
  EXPECT_FALSE(form.UserKeyPressed(TKey::Down, {}));
  EXPECT_EQ(form.ActiveControl(), form.ListBox1);
}

}  // namespace
