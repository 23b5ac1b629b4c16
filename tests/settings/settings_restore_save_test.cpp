#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "file_size_limit.h"
#include "headless_program.h"
#include "platform/os/file_io.h"

static bool operator==(const TMessageBox& a, const TMessageBox& b) {
  return a.Caption == b.Caption && a.Text == b.Text && a.Icon == b.Icon;
}

static void PrintTo(const TMessageBox& box, std::ostream* out) {
  *out << '"' << box.Caption << "\" \"" << box.Text << "\" icon " << static_cast<int>(box.Icon);
}

namespace {

const TMessageBox ResetBox{"ASCII Runetab - 32 bit",
                           "Errore IniFile - Ripristinati settaggi default - Riaprire il programma!",
                           TMessageIcon::None};
const TMessageBox RestoreErrorBox{"Error", "ASCII Runetab v.2.0 - Problemi nel recupero settaggi!!!",
                                  TMessageIcon::Error};
const TMessageBox SaveErrorBox{"Error", "ASCII Runetab v.2.0 - Problemi nel salvataggio settaggi!!!",
                               TMessageIcon::Error};

// The eight keys in the layout the program gives a file it writes from scratch. The defaults are those of a first
// start on the 1024 by 768 screen of the headless backend, where the window without caption bar is 155 wide.
struct Keys {
  int stamp = 1, all = 1, move = 0, onTop = 1, language = 0, hide = 218, left = 869, top = 0;
};

std::string File(const Keys& k) {
  const auto line = [](const char* key, int value) { return std::string(key) + "=" + std::to_string(value) + "\n"; };
  return "[Options]\n" + line("Stamp", k.stamp) + line("All", k.all) + line("Move", k.move) + line("OnTop", k.onTop) +
         line("Language", k.language) + "[Screen]\n" + line("Hide", k.hide) + line("Left", k.left) + line("Top", k.top);
}

const std::string OtherSection = "[Other]\nkeep=yes\n";

// The window and the form's State after the settings stage. The defaults are the first start's.
struct Restored {
  TFormBorderStyle border = bsNone;
  int width = 155, height = 218;
  bool filtersHidden = false;
  bool onTop = true;
  bool all = true, stamp = true;
  std::size_t rows = 195;
  int left = 869, top = 0;
  int language = 0;
  bool reset = false;
};

void ExpectRestored(const THeadlessProgram& program, const TForm1& form, const Restored& r) {
  EXPECT_EQ(form.BorderStyle(), r.border);
  EXPECT_EQ(form.VediBarra1->Checked(), r.border == bsSingle);
  EXPECT_EQ(form.Width(), r.width);
  EXPECT_EQ(form.Height(), r.height);
  EXPECT_EQ(form.NascondiFiltri1->Checked(), r.filtersHidden);
  EXPECT_EQ(form.Inprimopiano1->Checked(), r.onTop);
  EXPECT_EQ(form.FormStyle(), r.onTop ? fsStayOnTop : fsNormal);
  EXPECT_EQ(form.RadioButton1->Checked(), r.all);
  EXPECT_EQ(form.RadioButton2->Checked(), !r.all);
  EXPECT_FALSE(form.RadioButton3->Checked());
  EXPECT_EQ(form.CheckBox1->Checked(), r.stamp);
  EXPECT_EQ(form.ListBox1->Items().size(), r.rows);
  EXPECT_EQ(form.Left(), r.left);
  EXPECT_EQ(form.Top(), r.top);
  EXPECT_EQ(form.English1->Checked(), r.language == 1);
  EXPECT_EQ(form.Italiano1->Checked(), r.language != 1);
  EXPECT_EQ(form.RadioButton1->Caption(), r.language == 1 ? "All" : "Tutti");
  EXPECT_EQ(Form1->State.MoveFlag, r.border == bsSingle ? 1 : 0);
  EXPECT_EQ(Form1->State.OnTopFlag, r.onTop ? 1 : 0);
  EXPECT_EQ(Form1->State.AllFlag, r.all ? 1 : 0);
  EXPECT_EQ(Form1->State.StampFlag, r.stamp ? 1 : 0);
  EXPECT_EQ(Form1->State.LanguageCode, r.language);
  EXPECT_EQ(Form1->State.SettingsReset, r.reset ? 1 : 0);
  EXPECT_EQ(form.Visible(), !r.reset);
  EXPECT_EQ(program.backend.quitRequested, r.reset);
}

enum class Refusal { None, AtStartUp, AtShutdown };

struct Row {
  const char* name;
  std::optional<std::string> before;  // nothing: no settings file
  Refusal refusal;
  Restored restored;
  std::vector<TMessageBox> boxes;  // of the whole run, the restore's and the save's
  std::string after;               // the file after the save
};

TEST(SettingsRestoreAndSave, EdgeCasesFromFileBeforeToFileAfter) {
  const std::vector<Row> rows{
      {"no file: first start writes the eight keys", std::nullopt, Refusal::None, {}, {}, File({})},
      {"Hide 0: the start-up height", File({.hide = 0}), Refusal::None, {}, {}, File({})},
      {"Hide no number, Move on: the start-up height with the caption bar",
       "[Options]\nMove=1\n[Screen]\nHide=tall\nLeft=400\n",
       Refusal::None,
       {.border = bsSingle, .width = 163, .height = 249, .left = 400},
       {},
       "[Options]\nMove=1\nStamp=1\nAll=1\nOnTop=1\nLanguage=0\n[Screen]\nHide=249\nLeft=400\nTop=0\n"},
      {"Hide 231, which earlier versions saved with Move on: read as no height",
       File({.move = 1, .hide = 231, .left = 400}),
       Refusal::None,
       {.border = bsSingle, .width = 163, .height = 249, .left = 400},
       {},
       File({.move = 1, .hide = 249, .left = 400})},
      {"Hide 231 without Move: read as no height",
       File({.hide = 231}),
       Refusal::None,
       {},
       {},
       File({})},
      {"Hide 250 with Move on: filters shown",
       File({.move = 1, .hide = 250, .left = 500, .top = 20}),
       Refusal::None,
       {.border = bsSingle, .width = 163, .height = 250, .left = 500, .top = 20},
       {},
       File({.move = 1, .hide = 250, .left = 500, .top = 20})},
      {"Hide 123 with Move on: accepted, filters hidden under a caption bar",
       File({.move = 1, .hide = 123, .left = 500, .top = 20}),
       Refusal::None,
       {.border = bsSingle, .width = 163, .height = 123, .filtersHidden = true, .left = 500, .top = 20},
       {},
       File({.move = 1, .hide = 123, .left = 500, .top = 20})},
      {"Hide 155 without Move: filters hidden",
       File({.hide = 155}),
       Refusal::None,
       {.height = 155, .filtersHidden = true},
       {},
       File({.hide = 155})},
      {"Hide 204: accepted, filters shown",
       File({.hide = 204}),
       Refusal::None,
       {.height = 204},
       {},
       File({.hide = 204})},
      {"Hide 100: applied, then the reset erases both sections and keeps the others",
       File({.all = 0, .hide = 100, .left = 10, .top = 30}) + OtherSection,
       Refusal::None,
       {.height = 100, .all = false, .rows = 100, .left = 10, .top = 30, .reset = true},
       {ResetBox},
       OtherSection},
      {"Hide -5: the reset", File({.hide = -5}), Refusal::None, {.height = -5, .reset = true}, {ResetBox}, ""},
      {"Hide at the least 32-bit number with the caption bar: the reset",
       File({.move = 1, .hide = std::numeric_limits<int32_t>::min()}),
       Refusal::None,
       {.border = bsSingle, .width = 163, .height = std::numeric_limits<int32_t>::min(), .reset = true},
       {ResetBox},
       ""},
      {"Hide at the greatest 32-bit number with the caption bar: the reset",
       File({.move = 1, .hide = std::numeric_limits<int32_t>::max()}),
       Refusal::None,
       {.border = bsSingle, .width = 163, .height = std::numeric_limits<int32_t>::max(), .reset = true},
       {ResetBox},
       ""},
      {"Left at the screen width: right edge, Top stays 0",
       File({.left = 1024, .top = 100}),
       Refusal::None,
       {},
       {},
       File({})},
      {"Top at the screen height: right edge, Top stays 0",
       File({.left = 10, .top = 768}),
       Refusal::None,
       {},
       {},
       File({})},
      {"Left and Top as far right and down as the menus stay in reach",
       File({.left = 946, .top = 748}),
       Refusal::None,
       {.left = 946, .top = 748},
       {},
       File({.left = 946, .top = 748})},
      {"a negative Left is used as it is while the menus stay in reach",
       File({.left = -77, .top = 5}),
       Refusal::None,
       {.left = -77, .top = 5},
       {},
       File({.left = -77, .top = 5})},
      {"Language 1: English", File({.language = 1}), Refusal::None, {.language = 1}, {}, File({.language = 1})},
      {"Language 2: Italian, saved as 0", File({.language = 2}), Refusal::None, {}, {}, File({})},
      {"All off: the extended codes",
       File({.all = 0}),
       Refusal::None,
       {.all = false, .rows = 100},
       {},
       File({.all = 0})},
      {"Stamp off: every code",
       File({.stamp = 0}),
       Refusal::None,
       {.stamp = false, .rows = 255},
       {},
       File({.stamp = 0})},
      {"OnTop off", File({.onTop = 0}), Refusal::None, {.onTop = false}, {}, File({.onTop = 0})},
      {"a file that may not be written: read as usual, the save changes nothing",
       File({.stamp = 0, .all = 0, .move = 1, .onTop = 0, .language = 1, .hide = 155, .left = 2000, .top = 200}),
       Refusal::AtShutdown,
       {.border = bsSingle,
        .width = 163,
        .height = 155,
        .filtersHidden = true,
        .onTop = false,
        .all = false,
        .stamp = false,
        .rows = 128,
        .left = 869,
        .top = 0,
        .language = 1},
       {SaveErrorBox},
       File({.stamp = 0, .all = 0, .move = 1, .onTop = 0, .language = 1, .hide = 155, .left = 2000, .top = 200})},
      {"a reset whose erase is refused: the program goes on with the damaged height and saves",
       File({.hide = 100, .left = 2000, .top = 50}) + OtherSection,
       Refusal::AtStartUp,
       {.height = 100},
       {ResetBox, RestoreErrorBox},
       File({.hide = 100}) + OtherSection},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    THeadlessProgram program;
    program.backend.monitors = {{{0, 0, 1024, 768}, true}};
    if (row.before) program.WriteSettings(*row.before);
    const std::string before = program.ReadSettings();
    program.backend.whileBoxOpen = [&](const TMessageBox& box) {
      if (box == ResetBox) {
        EXPECT_EQ(program.ReadSettings(), before) << "the box comes before the erase";
      }
    };
    {
      std::optional<TFileSizeLimit> refused;
      if (row.refusal == Refusal::AtStartUp) refused.emplace(0);
      ExpectRestored(program, program.Start(), row.restored);
    }
    {
      std::optional<TFileSizeLimit> refused;
      if (row.refusal == Refusal::AtShutdown) refused.emplace(0);
      program.Stop();
    }
    EXPECT_EQ(program.backend.messageBoxes, row.boxes);
    EXPECT_EQ(program.ReadSettings(), row.after);
  }
}

// A sparse file one byte over the largest settings file: the defaults, the save's error box, and the file as it was.
TEST(SettingsRestoreAndSave, AFileTooLargeIsReadAsTheDefaultsAndNeverReplaced) {
  THeadlessProgram program;
  program.backend.monitors = {{{0, 0, 1024, 768}, true}};
  program.WriteSettings(File({.move = 1, .hide = 155}));
  constexpr std::uintmax_t kSize = kMaxFileTextBytes + 1;
  ASSERT_EQ(truncate(program.SettingsPath().c_str(), kSize), 0);
  ExpectRestored(program, program.Start(), {});
  program.Stop();
  EXPECT_EQ(program.backend.messageBoxes, std::vector<TMessageBox>{SaveErrorBox});
  EXPECT_EQ(std::filesystem::file_size(program.SettingsPath()), kSize);
}

// A file at the reader's limit that lacks keys: the save cannot add them without making the file unreadable, so it
// is refused as a whole, and every later start still reads the file.
TEST(SettingsRestoreAndSave, AFileAtTheSizeLimitStaysReadableAcrossSaves) {
  const std::string keys = "[Options]\nMove=1\n[Screen]\nHide=155\n";
  const std::string before = keys + "; " + std::string(kMaxFileTextBytes - keys.size() - 3, 'x') + "\n";
  const Restored restored{.border = bsSingle, .width = 163, .height = 155, .filtersHidden = true, .left = 869};
  std::string saved = before;
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    THeadlessProgram program;
    program.backend.monitors = {{{0, 0, 1024, 768}, true}};
    program.WriteSettings(saved);
    ExpectRestored(program, program.Start(), restored);
    program.Stop();
    EXPECT_EQ(program.backend.messageBoxes, std::vector<TMessageBox>{SaveErrorBox});
    saved = program.ReadSettings();
    EXPECT_EQ(saved, before);
  }
}

// A save that fails on the way out after a signal: nobody may be there to press OK, so the box closes by itself once
// the virtual clock has run 10 s, and the program ends all the same.
TEST(SettingsRestoreAndSave, AFailedSaveAfterASignalClosesItsBoxByItself) {
  THeadlessProgram program;
  program.Start();
  std::filesystem::create_directories(program.SettingsPath());
  std::vector<unsigned> quitRequests;
  program.backend.whileBoxOpen = [&](const TMessageBox&) {
    const unsigned before = program.backend.quitRequests;
    program.backend.Advance(TApplication::UnattendedBoxMs - 1);
    quitRequests.push_back(program.backend.quitRequests - before);
    program.backend.Advance(1);
    quitRequests.push_back(program.backend.quitRequests - before);
  };
  program.application->TerminateFromOutside();
  program.Stop();
  EXPECT_EQ(program.backend.messageBoxes, std::vector<TMessageBox>{SaveErrorBox});
  EXPECT_EQ(quitRequests, (std::vector<unsigned>{0, 1})) << "quit requests by 9999 ms and by 10000 ms";
}

// The end of a program whose display is gone: the save runs from what the components last knew, at once, while
// the forms stay; their later destruction saves nothing again.
TEST(SettingsRestoreAndSave, AnEndInPlaceSavesOnceFromTheLastKnownState) {
  THeadlessProgram program;
  program.backend.monitors = {{{0, 0, 1024, 768}, true}};
  TForm1& form = program.Start();
  DragWindow(form, 300, 200);
  program.application->EndFormsInPlace();
  EXPECT_EQ(program.ReadSettings(), File({.left = 300, .top = 200}));
  EXPECT_EQ(Form1, &form);
  program.WriteSettings(OtherSection);
  program.Stop();
  EXPECT_EQ(program.ReadSettings(), OtherSection);
}

struct RoundTrip {
  const char* name;
  std::optional<std::string> before;
  std::function<void(TForm1&)> use;
  std::string saved;
  Restored next;
};

TEST(SettingsRestoreAndSave, TheNextStartComesBackAsTheProgramWasLeft) {
  const std::vector<RoundTrip> rows{
      {"Move on without Hide: the whole window's height is saved and taken at the next start",
       "[Options]\nMove=1\n",
       [](TForm1&) {},
       "[Options]\nMove=1\nStamp=1\nAll=1\nOnTop=1\nLanguage=0\n[Screen]\nHide=249\nLeft=869\nTop=0\n",
       {.border = bsSingle, .width = 163, .height = 249, .left = 869}},
      {"closed in the Euro mode chosen after the Extended mode: back in the Extended mode",
       std::nullopt,
       [](TForm1& f) {
         f.UserClicked(*f.RadioButton2);
         f.UserClicked(*f.RadioButton3);
       },
       File({.all = 0}),
       {.all = false, .rows = 100}},
      {"caption bar on, filters hidden, moved, English",
       std::nullopt,
       [](TForm1& f) {
         f.VediBarra1->UserPicked();
         f.NascondiFiltri1->UserPicked();
         DragWindow(f, 300, 200);
         f.English1->UserPicked();
       },
       File({.move = 1, .language = 1, .hide = 155, .left = 300, .top = 200}),
       {.border = bsSingle,
        .width = 163,
        .height = 155,
        .filtersHidden = true,
        .left = 300,
        .top = 200,
        .language = 1}},
  };
  for (const RoundTrip& row : rows) {
    SCOPED_TRACE(row.name);
    std::string saved;
    {
      THeadlessProgram first;
      first.backend.monitors = {{{0, 0, 1024, 768}, true}};
      if (row.before) first.WriteSettings(*row.before);
      row.use(first.Start());
      first.Stop();
      saved = first.ReadSettings();
      EXPECT_EQ(saved, row.saved);
      EXPECT_TRUE(first.backend.messageBoxes.empty());
    }
    THeadlessProgram next;
    next.backend.monitors = {{{0, 0, 1024, 768}, true}};
    next.WriteSettings(saved);
    ExpectRestored(next, next.Start(), row.next);
    next.Stop();
    EXPECT_EQ(next.ReadSettings(), saved);
    EXPECT_TRUE(next.backend.messageBoxes.empty());
  }
}

struct StartRow {
  const char* name;
  std::optional<std::string> file;
};

// The bottom and right edges of what the window shows: the filter panel, or the list when the filters are hidden.
int ShownBottom(const TForm1& form) {
  const TControl& lowest = form.NascondiFiltri1->Checked() ? static_cast<const TControl&>(*form.ListBox1)
                                                           : static_cast<const TControl&>(*form.Panel1);
  return lowest.Top() + lowest.Height();
}

// Every start from a file the program wrote, or from none, shows all of the window: the client area below the menu
// bar holds the controls that its filter state shows, and it is as wide with the caption bar as without.
TEST(SettingsRestoreAndSave, TheWindowIsWholeAtEveryStart) {
  const std::vector<StartRow> rows{
      {"no file", std::nullopt},
      {"Move on, no Hide", "[Options]\nMove=1\n"},
      {"Move on, Hide 231 of an earlier version", File({.move = 1, .hide = 231})},
      {"Move on, Hide 249", File({.move = 1, .hide = 249})},
      {"Move on, Hide 250", File({.move = 1, .hide = 250})},
      {"Move on, Hide 155", File({.move = 1, .hide = 155})},
      {"Move off, Hide 218", File({.hide = 218})},
      {"Move off, Hide 123", File({.hide = 123})},
  };
  for (const StartRow& row : rows) {
    SCOPED_TRACE(row.name);
    THeadlessProgram program;
    program.backend.monitors = {{{0, 0, 1024, 768}, true}};
    if (row.file) program.WriteSettings(*row.file);
    const TForm1& form = program.Start();
    const int clientHeight = form.Height() - TForm::FrameHeight(form.BorderStyle()) - TForm::MenuBarHeight;
    EXPECT_GE(clientHeight, ShownBottom(form));
    EXPECT_EQ(form.ClientWidth(), 155);
    program.Stop();
  }
}

}  // namespace
