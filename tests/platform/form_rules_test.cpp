// The form's rules that a backend only reports raw input for: where the window rests after it settles, which keys
// the form takes, how wide a label is, the hint's times and the end of the desktop session. All on the headless
// backend's virtual clock.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/form.h"
#include "platform/headless/headless_backend.h"
#include "platform/std_controls.h"

namespace {

// The form under test. Its controls give a key something to act on: Space clicks the check box,
// which is counted, and Tab has the radio button to go to.
class TRulesForm : public TForm {
 public:
  explicit TRulesForm(TComponent* owner) : TForm(owner, "RulesForm") {
    // The expected places in the tests start from these numbers: 100, 50 and 160 by 250.
    SetBounds(100, 50, 160, 250);
    label = new TLabel(this, "Label", this);
    check = new TCheckBox(this, "Check", this);
    check->OnClick = [this](TObject*) { ++clicks; };
    radio = new TRadioButton(this, "Radio", this);
    radio->SetChecked(true);
  }

  TLabel* label;
  TCheckBox* check;
  TRadioButton* radio;
  int clicks = 0;
};

class FormRules : public ::testing::Test {
 protected:
  FormRules() { application.CreateForm(form); }

  // Looks the peer up at each call, so it stays right after the form is destroyed and created
  // again. The cast to a reference throws if the peer is of another type.
  THeadlessFormPeer& Window() const { return dynamic_cast<THeadlessFormPeer&>(*form->Peer()); }
  // The window manager moves the window there, and the window system says so.
  void MovedBy(const TWindowPlace& at) {
    // The peer's place changes before the form hears of it, so a form that looks at its window
    // during WindowMoved() finds the same place it was told.
    Window().movedTo = at;
    form->WindowMoved(at);
  }
  // The place the form itself holds, not the peer's movedTo: the two differ while a window
  // manager's move has not been accepted.
  TWindowPlace FormPlace() const { return {form->Left(), form->Top(), form->Width(), form->Height()}; }
  // Counts from the last time the calls were cleared, so a test either clears them first or
  // compares two counts.
  std::size_t PutBacks() const { return backend.CallsOf(form, "PlaceAgain"); }

  // Declared before application, which keeps working with it, so that it is built first and
  // destroyed last.
  THeadlessBackend backend;
  TApplication application{backend};
  TRulesForm* form = nullptr;
};

// One step of what happens to a window just shown at 100, 50, 160 by 250: the clock moves on, then the window
// manager may move or size it, with or without the window system reporting it.
struct TSettleStep {
  // The clock moves before the window does, so a move after SettleMs meets a form that has already
  // settled.
  unsigned afterMs;
  std::optional<TWindowPlace> movedTo;
  // When false, only the peer's place changes and the form has to find the shift by itself.
  bool reported = true;
};

// While the window settles, a move is answered with PlaceAgain, at most three times for a mere
// shift. In the second row the moves to 130, 131 and 132 are put back, the one to 133 is not, and
// once SettleMs has passed the form takes 133. In the third row the fourth move is still neither
// put back nor taken, because each move restarted the count. A wrong size gets no such last word:
// that row counts four put-backs and the form keeps 100, 50.
TEST_F(FormRules, AWindowThatSettlesIsPutBackAndThenTakesWhereItRests) {
  struct Case {
    const char* name;
    std::vector<TSettleStep> steps;
    std::size_t putBacks;
    TWindowPlace rests;
  };
  const Case cases[] = {
      {"a move while it settles is the window manager's: put back", {{10, TWindowPlace{130, 70, 160, 250}}}, 1,
       {100, 50, 160, 250}},
      {"after three put-backs the window manager has the last word",
       {{10, TWindowPlace{130, 70, 160, 250}},
        {10, TWindowPlace{131, 70, 160, 250}},
        {10, TWindowPlace{132, 70, 160, 250}},
        {10, TWindowPlace{133, 70, 160, 250}},
        {TForm::SettleMs, std::nullopt}},
       3,
       {133, 70, 160, 250}},
      {"each move starts the settling's count again",
       {{300, TWindowPlace{130, 70, 160, 250}},
        {300, TWindowPlace{131, 70, 160, 250}},
        {300, TWindowPlace{132, 70, 160, 250}},
        {300, TWindowPlace{133, 70, 160, 250}}},
       3,
       {100, 50, 160, 250}},
      {"a move once it has settled is the user's, at once", {{TForm::SettleMs, TWindowPlace{300, 200, 160, 250}}}, 0,
       {300, 200, 160, 250}},
      {"a shift that nothing reports is found on the next tick",
       {{10, TWindowPlace{100, 78, 160, 250}, false}, {TForm::SettleTickMs, std::nullopt}}, 1, {100, 50, 160, 250}},
      {"a size that is not the form's is put back, and its place is not taken",
       {{10, TWindowPlace{130, 70, 170, 260}},
        {10, TWindowPlace{130, 70, 170, 260}},
        {10, TWindowPlace{130, 70, 170, 260}},
        {10, TWindowPlace{130, 70, 170, 260}},
        {TForm::SettleMs, std::nullopt}},
       4,
       {100, 50, 160, 250}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a newly shown form, or it would start with settling time and put-backs that
    // an earlier case had used up.
    application.DestroyForms();
    application.CreateForm(form);
    // Calls are counted by the form's address, which a new form may share with the one just
    // destroyed, so the old calls must go.
    backend.peers.calls.clear();
    for (const TSettleStep& step : c.steps) {
      backend.Advance(step.afterMs);
      if (!step.movedTo) continue;
      if (step.reported) {
        MovedBy(*step.movedTo);
      } else {
        // WindowMoved() is left out on purpose: the next step's SettleTickMs lets the form's own
        // tick notice the shift.
        Window().movedTo = step.movedTo;
      }
    }
    EXPECT_EQ(PutBacks(), c.putBacks);
    EXPECT_EQ(FormPlace(), c.rests);
  }
}

TEST_F(FormRules, AShownFormSettlesAgainAfterEachChangeOfItsWindow) {
  struct Case {
    const char* name;
    void (*change)(TForm&);
  };
  // Each change starts from the present value, so the setter is never handed the value the form
  // already has.
  const Case cases[] = {
      {"a new frame", [](TForm& f) { f.SetBorderStyle(f.BorderStyle() == bsNone ? bsSingle : bsNone); }},
      {"a new stacking", [](TForm& f) { f.SetFormStyle(f.FormStyle() == fsNormal ? fsStayOnTop : fsNormal); }},
      {"a new height", [](TForm& f) { f.SetHeight(f.Height() + 1); }},
      {"shown again", [](TForm& f) {
         f.Hide();
         f.Show();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Lets the previous settling run out. Without it the move below could be put back on account
    // of the last change, and the row would prove nothing.
    backend.Advance(TForm::SettleMs);
    const std::size_t putBacksBefore = PutBacks();
    c.change(*form);
    // Only the left edge differs. The size is the form's present one, 251 high after the new
    // height, so a wrong size cannot be what causes the put-back.
    MovedBy({form->Left() + 30, form->Top(), form->Width(), form->Height()});
    EXPECT_EQ(PutBacks() - putBacksBefore, 1u);
    EXPECT_EQ(form->Left(), 100);
  }
}

TEST_F(FormRules, KeysWithCtrlAltOrMetaAndARepeatedSpaceAreNotTheFormsOwn) {
  struct Case {
    const char* name;
    TKey key;
    TKeyState state;
    bool taken;
  };
  const Case cases[] = {
      {"Tab", TKey::Tab, {}, true},
      {"Shift+Tab", TKey::Tab, {.shift = true}, true},
      {"a held Tab", TKey::Tab, {.repeat = true}, true},
      {"Ctrl+Tab", TKey::Tab, {.control = true}, false},
      {"Alt+Tab", TKey::Tab, {.alt = true}, false},
      {"Meta+Tab", TKey::Tab, {.meta = true}, false},
      {"Space", TKey::Space, {}, true},
      {"a held Space", TKey::Space, {.repeat = true}, false},
      {"Ctrl+Space", TKey::Space, {.control = true}, false},
      {"Meta+Down", TKey::Down, {.meta = true}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A Tab in an earlier row moved the focus away, and both checks below are made against the
    // check box.
    form->FocusControl(form->check);
    const int clicks = form->clicks;
    EXPECT_EQ(form->UserKeyPressed(c.key, c.state), c.taken);
    const bool moved = form->ActiveControl() != form->check;
    const bool clicked = form->clicks != clicks;
    // Compares the effect as well as the answer: a taken Tab moves the focus, a taken Space
    // clicks, and a key that is refused must do neither.
    EXPECT_EQ(moved || clicked, c.taken);
  }
}

TEST_F(FormRules, ALabelIsAsWideAsItsCaptionInItsFontWhateverWidthItIsGiven) {
  TLabel& label = *form->label;
  label.SetBounds(5, 4, 134, 16);
  // The caption is still empty, so the 134 just given counts for nothing.
  EXPECT_EQ(label.Width(), 0);
  label.SetCaption("Chr");
  // The expected widths take 6 for each character and 7 in bold: "Chr" is 18 wide, then 21.
  EXPECT_EQ(label.Width(), 3 * 6);
  label.Font().SetBold(true);
  EXPECT_EQ(label.Width(), 3 * 7);
  label.SetWidth(500);
  EXPECT_EQ(label.Width(), 3 * 7);
  EXPECT_EQ(label.Left(), 5);
  EXPECT_EQ(label.Height(), 16);
  // The backend must be told the corrected width too, 21 and not the 500 asked for.
  EXPECT_EQ(backend.peers.calls.back(), (TPeerCall{&label, "Bounds", "5 4 21 16"}));
}

TEST_F(FormRules, TheHintsTimesAreTheApplicationsAndReachTheBackend) {
  EXPECT_EQ(application.HintPause(), 500u);
  EXPECT_EQ(application.HintHidePause(), 2500u);
  // The defaults have to reach the backend before any setter is called.
  EXPECT_EQ(backend.hintPauseMs, 500u);
  EXPECT_EQ(backend.hintHidePauseMs, 2500u);
  application.SetHintPause(100);
  application.SetHintHidePause(9000);
  EXPECT_EQ(backend.hintPauseMs, 100u);
  EXPECT_EQ(backend.hintHidePauseMs, 9000u);
}

// The system ends the session as soon as the report returns: the forms are gone by then, and no box waits for a user.
TEST_F(FormRules, TheEndOfTheSessionDestroysTheFormsBeforeItsReportReturns) {
  bool destroyed = false;
  form->OnDestroy = [&](TObject*) {
    destroyed = true;
    application.ShowMessageBox({"Title", "The save failed.", TMessageIcon::Error});
  };
  // Kept for comparison only: the form is destroyed by the time it is used, so it must not be
  // dereferenced.
  const TComponent* const formAddress = form;
  unsigned quitRequestsWhileOpen = 0;
  backend.whileBoxOpen = [&](const TMessageBox&) {
    const unsigned before = backend.quitRequests;
    // The clock is virtual and no user answers, so the box can only close when its time is made to
    // pass here.
    backend.Advance(TApplication::UnattendedBoxMs);
    // The difference leaves out quit requests made before the box opened and counts just those
    // made while its time ran out.
    quitRequestsWhileOpen = backend.quitRequests - before;
  };
  application.SessionEnding();
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(backend.peers.destroyed.back(), formAddress);
  EXPECT_TRUE(backend.quitRequested);
  EXPECT_TRUE(application.Terminated());
  EXPECT_EQ(quitRequestsWhileOpen, 1u) << "the box closed by itself";
}

}  // namespace
