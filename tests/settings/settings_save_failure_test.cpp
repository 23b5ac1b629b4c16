#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "failing_disk.h"
#include "headless_program.h"

namespace {

// Every key differs from what the run below saves, and a section of the user's own sits between the two.
const std::string Before =
    "[Options]\nStamp=0\nAll=0\nMove=0\nOnTop=0\nLanguage=1\n[Mine]\nkeep=yes\n[Screen]\nHide=218\nLeft=10\nTop=20\n";
const std::string After =
    "[Options]\nStamp=1\nAll=1\nMove=1\nOnTop=1\nLanguage=0\n[Mine]\nkeep=yes\n[Screen]\nHide=249\nLeft=300\nTop=200\n";

struct Outcome {
  std::string file;
  std::size_t boxes = 0;
  std::vector<std::string> entries;
  int steps = 0;
  bool failed = false;
};

// Starts from Before, changes every setting, and ends with the disk's step failAt failing.
Outcome SaveFailingAt(int failAt) {
  THeadlessProgram program;
  program.backend.monitors = {{{0, 0, 1024, 768}, true}};
  program.WriteSettings(Before);
  TForm1& form = program.Start();
  form.UserClicked(*form.CheckBox1);
  form.UserClicked(*form.RadioButton1);
  form.VediBarra1->UserPicked();
  form.Inprimopiano1->UserPicked();
  form.Italiano1->UserPicked();
  DragWindow(form, 300, 200);
  Outcome outcome;
  {
    const TFailingDisk disk(failAt);
    program.Stop();
    outcome.steps = disk.Steps();
    outcome.failed = disk.Failed();
  }
  outcome.file = program.ReadSettings();
  outcome.boxes = program.backend.messageBoxes.size();
  outcome.entries = SettingsSandbox::Entries(program.dirs.ConfigDirectory());
  return outcome;
}

// Whichever of its steps on the disk fails, the save leaves the file as it was, says so, and leaves no temporary file
// behind; a step it can do without (the lock's own file) changes nothing of that.
TEST(SettingsSaveFailure, AFailureAtAnyStepLeavesTheWholeOldFile) {
  const Outcome clean = SaveFailingAt(0);
  ASSERT_EQ(clean.file, After);
  ASSERT_EQ(clean.boxes, 0u);
  ASSERT_GE(clean.steps, 4) << "the disk calls are not wrapped";
  int refused = 0;
  for (int step = 1; step <= clean.steps; ++step) {
    SCOPED_TRACE("failing step " + std::to_string(step) + " of " + std::to_string(clean.steps));
    const Outcome outcome = SaveFailingAt(step);
    EXPECT_TRUE(outcome.failed);
    EXPECT_EQ(outcome.entries, (std::vector<std::string>{".Runetab.ini.lock", "Runetab.ini"}));
    if (outcome.file == Before) {
      EXPECT_EQ(outcome.boxes, 1u) << "the save's error box";
      ++refused;
    } else {
      EXPECT_EQ(outcome.file, After);
      EXPECT_EQ(outcome.boxes, 0u);
    }
  }
  // Creating the file, writing it, flushing, closing and renaming it at least.
  EXPECT_GE(refused, 5);
}

}  // namespace
