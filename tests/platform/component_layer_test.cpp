#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/exception.h"
#include "platform/form.h"
#include "platform/headless/headless_backend.h"
#include "platform/menus.h"
#include "platform/runtime.h"
#include "platform/std_controls.h"
#include "platform/timer.h"

namespace {

// A form with one of each kind of component, logging every event it receives.
class TSampleForm : public TForm {
 public:
  explicit TSampleForm(TComponent* owner) : TForm(owner, "SampleForm") {
    label = new TLabel(this, "Label", this);
    list = new TListBox(this, "List", this);
    group = new TGroupBox(this, "Group", this);
    group->SetTabOrder(1);
    first = new TRadioButton(this, "First", group);
    second = new TRadioButton(this, "Second", group);
    second->SetTabOrder(1);
    check = new TCheckBox(this, "Check", group);
    check->SetTabOrder(2);
    menu = new TMainMenu(this, "Menu", *this);
    item = new TMenuItem(this, "Item", *menu);
    timer = new TTimer(this, "Timer");
    first->SetChecked(true);
    first->OnEnter = [this](TObject*) { log.push_back(std::string("enter First, checked ") + (first->Checked() ? "1" : "0")); };
    second->OnEnter = [this](TObject*) { log.push_back(std::string("enter Second, checked ") + (second->Checked() ? "1" : "0")); };
    check->OnClick = [this](TObject*) { log.push_back(std::string("click Check ") + (check->Checked() ? "1" : "0")); };
    item->OnClick = [this](TObject*) { log.push_back("click Item"); };
    timer->OnTimer = [this](TObject*) { log.push_back("tick"); };
    OnCreate = [this](TObject*) { log.push_back("create"); };
  }

  TLabel* label;
  TListBox* list;
  TGroupBox* group;
  TRadioButton* first;
  TRadioButton* second;
  TCheckBox* check;
  TMainMenu* menu;
  TMenuItem* item;
  TTimer* timer;
  std::vector<std::string> log;
};

class ComponentLayer : public ::testing::Test {
 protected:
  ComponentLayer() {
    application.CreateForm(form);
    application.Run();
    form->log.clear();
    backend.peers.calls.clear();
  }

  std::size_t CallsOf(const TComponent* component, const char* method) const {
    return backend.CallsOf(component, method);
  }

  THeadlessBackend backend;
  TApplication application{backend};
  TSampleForm* form = nullptr;
};

TEST_F(ComponentLayer, SettersTellTheBackendOnlyOfRealChanges) {
  form->list->SetCaption("a");
  form->list->SetCaption("a");
  form->list->SetBounds(1, 2, 3, 4);
  form->list->SetBounds(1, 2, 3, 4);
  form->list->Font().SetSize(12);
  form->list->Font().SetSize(12);
  form->item->SetChecked(true);
  form->item->SetChecked(true);
  form->item->SetCheckable(true);
  form->label->SetFocusControl(form->list);
  form->label->SetFocusControl(form->list);
  form->SetBorderStyle(bsNone);
  form->SetBorderStyle(bsNone);
  EXPECT_EQ(CallsOf(form->list, "Caption"), 1u);
  EXPECT_EQ(CallsOf(form->list, "Bounds"), 1u);
  EXPECT_EQ(CallsOf(form->list, "Font"), 1u);
  EXPECT_EQ(CallsOf(form->item, "Checked"), 1u);
  EXPECT_EQ(CallsOf(form->label, "FocusControl"), 1u);
  EXPECT_EQ(CallsOf(form, "BorderStyle"), 1u);
  EXPECT_EQ(form->list->Font().Height(), -16);
}

// Each setter reaches the peer of its component's kind once, with the value the component now holds.
TEST_F(ComponentLayer, EachSetterTellsItsPeerTheNewValue) {
  auto* panel = new TPanel(form, "Panel", form);
  struct Case {
    const char* name;
    std::function<void()> set;
    TPeerCall call;
  };
  const Case cases[] = {
      {"bounds", [&] { form->list->SetBounds(1, 2, 3, 4); }, {form->list, "Bounds", "1 2 3 4"}},
      {"caption", [&] { form->label->SetCaption("a"); }, {form->label, "Caption", "a"}},
      {"visible", [&] { form->group->SetVisible(false); }, {form->group, "Visible", "0"}},
      {"enabled", [&] { form->check->SetEnabled(false); }, {form->check, "Enabled", "0"}},
      {"colour", [&] { panel->SetColor(clWhite); }, {panel, "Color", std::to_string(clWhite)}},
      {"font", [&] { form->second->Font().SetName("Arial"); }, {form->second, "Font", "Arial"}},
      {"hint", [&] { form->list->SetHint("b"); }, {form->list, "Hint", "b"}},
      {"show hint", [&] { form->list->SetShowHint(true); }, {form->list, "ShowHint", "1"}},
      {"border style", [&] { form->SetBorderStyle(bsNone); }, {form, "BorderStyle", "0"}},
      {"form style", [&] { form->SetFormStyle(fsStayOnTop); }, {form, "FormStyle", "1"}},
      {"focus", [&] { form->FocusControl(form->check); }, {form, "ActiveControl", "Check"}},
      {"label's control", [&] { form->label->SetFocusControl(form->list); }, {form->label, "FocusControl", "List"}},
      {"bevels", [&] { panel->SetBevels(TBevelCut::bvLowered, TBevelCut::bvNone); }, {panel, "Bevels", "1 0"}},
      {"check box", [&] { form->check->SetChecked(true); }, {form->check, "Checked", "1"}},
      {"row", [&] { form->list->Add("row"); }, {form->list, "AddRow", "row"}},
      {"selection", [&] { form->list->SetItemIndex(0); }, {form->list, "ItemIndex", "0"}},
      {"top row", [&] { form->list->Add("row"); form->list->SetTopIndex(1); }, {form->list, "TopIndex", "1"}},
      {"rows cleared", [&] { form->list->Clear(); }, {form->list, "ClearRows", ""}},
      {"item's caption", [&] { form->item->SetCaption("c"); }, {form->item, "Caption", "c"}},
      {"item checkable", [&] { form->item->SetCheckable(true); }, {form->item, "Checked", "0 checkable"}},
      {"item checked", [&] { form->item->SetChecked(true); }, {form->item, "Checked", "1 checkable"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    backend.peers.calls.clear();
    c.set();
    const std::vector<TPeerCall>& calls = backend.peers.calls;
    EXPECT_EQ(std::count(calls.begin(), calls.end(), c.call), 1)
        << c.call.method << " " << c.call.value << ", first call: " << (calls.empty() ? "none" : calls[0].method);
  }
  // A radio button checked by program tells its own peer and its sibling's.
  backend.peers.calls.clear();
  form->second->SetChecked(true);
  EXPECT_EQ(backend.peers.calls, (std::vector<TPeerCall>{{form->second, "Checked", "1"}, {form->first, "Checked", "0"}}));
}

// The rules both backends follow come to the peers as values: they never see clNone, nor a control on no form shown.
TEST_F(ComponentLayer, PeersGetTheColourThatShowsAndNoLooseControlShown) {
  auto* panel = new TPanel(form, "Panel", form);
  auto* inner = new TPanel(form, "Inner", panel);
  panel->SetColor(clNone);
  inner->SetColor(clNone);
  const auto lastColour = [&](const TComponent* component) {
    std::string colour = "none";
    for (const TPeerCall& call : backend.peers.calls) {
      if (call.component == component && call.method == "Color") colour = call.value;
    }
    return colour;
  };
  form->SetColor(clTeal);
  EXPECT_EQ(lastColour(panel), std::to_string(clTeal)) << "clNone is the parent's colour, and follows it";
  EXPECT_EQ(lastColour(inner), std::to_string(clTeal)) << "through a parent of clNone too";
  inner->SetColor(clWhite);
  form->SetColor(clGreen);
  EXPECT_EQ(lastColour(inner), std::to_string(clWhite)) << "a colour of its own stays";
  EXPECT_EQ(inner->ShownColor(), clWhite);

  backend.peers.calls.clear();
  auto* loose = new TCheckBox(form, "Loose", nullptr);
  EXPECT_TRUE(loose->Visible());
  EXPECT_EQ(backend.peers.calls.back(), (TPeerCall{loose, "Visible", "0"})) << "its whole state ends hidden";
  loose->SetParent(form->group);
  EXPECT_EQ(backend.peers.calls.back().method, "Color");
  EXPECT_EQ(CallsOf(loose, "Visible"), 2u) << "shown once it lies on a form";
  EXPECT_EQ(backend.peers.calls[backend.peers.calls.size() - 2], (TPeerCall{loose, "Visible", "1"}));
}

TEST_F(ComponentLayer, CheckBoxRunsOnClickOnEveryChangeAndNeverOnTheSameValue) {
  form->check->SetChecked(false);
  form->check->SetChecked(true);
  form->check->SetChecked(true);
  form->UserClicked(*form->check);
  EXPECT_EQ(form->log, (std::vector<std::string>{"click Check 1", "click Check 0"}));

  form->check->SetEnabled(false);
  form->UserClicked(*form->check);
  EXPECT_FALSE(form->check->Checked());
}

TEST_F(ComponentLayer, RadioButtonSetByProgramClearsItsSiblingsAndRunsNothing) {
  form->second->SetChecked(true);
  EXPECT_FALSE(form->first->Checked());
  EXPECT_TRUE(form->second->TabStop());
  EXPECT_FALSE(form->first->TabStop());
  EXPECT_TRUE(form->log.empty());
}

TEST_F(ComponentLayer, ClickOnRadioButtonEntersItBeforeCheckingIt) {
  form->UserClicked(*form->second);
  form->UserClicked(*form->second);
  EXPECT_EQ(form->log, (std::vector<std::string>{"enter Second, checked 0"}));
  EXPECT_TRUE(form->second->Checked());
  EXPECT_FALSE(form->first->Checked());
  EXPECT_EQ(form->ActiveControl(), form->second);
}

TEST_F(ComponentLayer, MenuItemNeverChecksItselfWhenPicked) {
  form->item->UserPicked();
  EXPECT_FALSE(form->item->Checked());
  EXPECT_EQ(form->log, (std::vector<std::string>{"click Item"}));
}

TEST_F(ComponentLayer, MenuItemCheckedOnceTakesACheckMarkFromThenOn) {
  EXPECT_FALSE(form->item->Checkable());
  form->item->SetChecked(true);
  form->item->SetChecked(false);
  EXPECT_TRUE(form->item->Checkable());
  EXPECT_EQ(CallsOf(form->item, "Checked"), 2u);
}

TEST_F(ComponentLayer, ButtonsAndListsTakeTheFocusAndContainersDoNot) {
  const std::vector<std::pair<const TWinControl*, bool>> rows{
      {form->list, true}, {form->first, true}, {form->second, true}, {form->check, true},
      {form->group, false}, {form, false}};
  for (const auto& [control, takesFocus] : rows) EXPECT_EQ(control->TakesFocus(), takesFocus) << control->Name();
  form->second->SetChecked(true);
  EXPECT_TRUE(form->first->TakesFocus()) << "a radio button that is no tab stop still takes the focus";
}

TEST_F(ComponentLayer, TimerCountsFromItsStartAndIsNotRestartedByEnablingItAgain) {
  form->timer->SetInterval(100);
  form->timer->SetEnabled(true);
  backend.Advance(60);
  form->timer->SetEnabled(true);
  form->timer->SetInterval(100);
  backend.Advance(40);
  EXPECT_EQ(form->log, (std::vector<std::string>{"tick"}));

  form->timer->SetEnabled(false);
  backend.Advance(1000);
  EXPECT_EQ(form->log.size(), 1u);
  EXPECT_FALSE(backend.TimerRunning(*form->timer));
}

TEST_F(ComponentLayer, TimerTicksWhileAMessageBoxIsOpen) {
  form->timer->SetInterval(100);
  form->timer->SetEnabled(true);
  backend.whileBoxOpen = [this](const TMessageBox&) { backend.Advance(100); };
  backend.ShowMessageBox({"Caption", "Text", TMessageIcon::None}, {});
  EXPECT_EQ(form->log, (std::vector<std::string>{"tick"}));
}

TEST_F(ComponentLayer, TimerWithoutASystemTimerRaisesAndStaysEnabled) {
  backend.timersAvailable = false;
  EXPECT_THROW(form->timer->SetEnabled(true), EOutOfResources);
  EXPECT_TRUE(form->timer->Enabled());
  EXPECT_NO_THROW(form->timer->SetEnabled(true));
  backend.Advance(5000);
  EXPECT_TRUE(form->log.empty());
}

TEST_F(ComponentLayer, ErrorEscapingAHandlerIsShownInTheErrorBoxAndTheProgramGoesOn) {
  application.SetTitle("Title");
  struct Case {
    const char* raised;
    const char* shown;
  };
  for (const Case& c : {Case{"Not enough timers available", "Not enough timers available."},
                        Case{"Ends in a stop.", "Ends in a stop."}}) {
    backend.messageBoxes.clear();
    form->item->OnClick = [&](TObject*) { throw Exception(c.raised); };
    form->item->UserPicked();
    ASSERT_EQ(backend.messageBoxes.size(), 1u);
    EXPECT_EQ(backend.messageBoxes[0].Caption, "Title");
    EXPECT_EQ(backend.messageBoxes[0].Text, c.shown);
    EXPECT_EQ(backend.messageBoxes[0].Icon, TMessageIcon::Error);
  }
  form->UserClicked(*form->check);
  EXPECT_EQ(form->log, (std::vector<std::string>{"click Check 1"}));
}

TEST_F(ComponentLayer, SizesFromAnyStoredNumberNeverOverflow) {
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kMax = std::numeric_limits<int>::max();
  struct Case {
    TFormBorderStyle border;
    int height;
    int innerHeight;
  };
  // The caption bar's frame takes 32 pixels off the height and 8 off the width.
  for (const Case& c : {Case{bsSingle, kMin, 1}, Case{bsSingle, kMin + 31, 1}, Case{bsSingle, kMax, kMax - 32},
                        Case{bsSingle, 250, 218}, Case{bsNone, kMin, 1}, Case{bsNone, kMax, kMax},
                        Case{bsNone, 0, 1}}) {
    SCOPED_TRACE(std::to_string(c.height) + (c.border == bsSingle ? " with the caption bar" : " without"));
    form->SetBorderStyle(c.border);
    form->SetHeight(c.height);
    EXPECT_EQ(form->InnerHeight(), c.innerHeight);
    form->SetClientHeight(kMax);
    EXPECT_EQ(form->Height(), kMax);
    form->SetWidth(kMin);
    EXPECT_EQ(form->ClientWidth(), kMin);
    EXPECT_EQ(form->InnerWidth(), 1);
    form->SetClientWidth(kMax);
    EXPECT_EQ(form->Width(), kMax);
  }
}

// A box that the form's OnDestroy shows after the end was asked for, as a failed save does: what closes it.
TEST(ComponentLayerLifecycle, AfterAnEndFromOutsideNoBoxWaitsForTheUser) {
  struct Case {
    const char* name;
    bool fromOutside;
    unsigned quitRequestsBy9999Ms;
    unsigned quitRequestsBy10000Ms;
  };
  for (const Case& c : {Case{"the menu's Quit: the box waits for OK", false, 0, 0},
                        Case{"a signal: the box closes by itself after 10 s", true, 0, 1}}) {
    SCOPED_TRACE(c.name);
    THeadlessBackend backend;
    TApplication application(backend);
    TSampleForm* form = nullptr;
    application.CreateForm(form);
    std::vector<unsigned> quitRequestsWhileOpen;
    form->OnDestroy = [&](TObject*) { MessageDlg("The save failed", mtError); };
    backend.whileBoxOpen = [&](const TMessageBox&) {
      const unsigned before = backend.quitRequests;
      backend.Advance(9999);
      quitRequestsWhileOpen.push_back(backend.quitRequests - before);
      backend.Advance(1);
      quitRequestsWhileOpen.push_back(backend.quitRequests - before);
      backend.Advance(60000);
      quitRequestsWhileOpen.push_back(backend.quitRequests - before);
    };
    if (c.fromOutside) {
      application.TerminateFromOutside();
    } else {
      application.Terminate();
    }
    application.Run();
    application.DestroyForms();
    EXPECT_EQ(quitRequestsWhileOpen,
              (std::vector<unsigned>{c.quitRequestsBy9999Ms, c.quitRequestsBy10000Ms, c.quitRequestsBy10000Ms}));
    EXPECT_EQ(backend.messageBoxes.size(), 1u);
    const unsigned after = backend.quitRequests;
    backend.Advance(60000);
    EXPECT_EQ(backend.quitRequests, after) << "the box's timer outlived it";
  }
}

TEST(ComponentLayerLifecycle, AFurtherEndFromOutsideClosesTheBoxThatIsOpen) {
  for (const bool firstFromOutside : {false, true}) {
    SCOPED_TRACE(firstFromOutside ? "ended by a signal" : "ended by the menu");
    THeadlessBackend backend;
    TApplication application(backend);
    TSampleForm* form = nullptr;
    application.CreateForm(form);
    form->OnDestroy = [&](TObject*) { MessageDlg("The save failed", mtError); };
    unsigned closingRequests = 0;
    backend.whileBoxOpen = [&](const TMessageBox&) {
      const unsigned before = backend.quitRequests;
      application.TerminateFromOutside();
      closingRequests = backend.quitRequests - before;
    };
    if (firstFromOutside) {
      application.TerminateFromOutside();
    } else {
      application.Terminate();
    }
    application.Run();
    application.DestroyForms();
    EXPECT_EQ(closingRequests, 1u);
  }
}

TEST(ComponentLayerLifecycle, FormIsCreatedThenShownAndDestroyedAfterItsOnDestroy) {
  THeadlessBackend backend;
  std::vector<std::string> log;
  TSampleForm* form = nullptr;
  {
    TApplication application(backend);
    application.CreateForm(form);
    EXPECT_EQ(form->log, (std::vector<std::string>{"create"}));
    EXPECT_TRUE(form->Visible());
    const TComponent* group = form->group;
    const TComponent* first = form->first;
    form->OnDestroy = [&](TObject*) {
      log.push_back(backend.peers.destroyed.empty() ? "destroy, components alive" : "destroy, too late");
    };
    application.Terminate();
    application.Run();
    application.DestroyForms();
    const auto at = [&](const TComponent* c) {
      return std::find(backend.peers.destroyed.begin(), backend.peers.destroyed.end(), c) - backend.peers.destroyed.begin();
    };
    EXPECT_LT(at(first), at(group));
    EXPECT_EQ(backend.peers.destroyed.back(), static_cast<const TComponent*>(form));
  }
  EXPECT_EQ(log, (std::vector<std::string>{"destroy, components alive"}));
  EXPECT_TRUE(backend.quitRequested);
}

// What a backend reports when the display goes, at each stage of the program: only an end while the loop runs
// saves (the forms' OnDestroy, at once, the peers left alone); before it the settings are still being read, after it
// the save has run. From then on no box reaches the dead display and no quit request the backend that lost it.
TEST(ComponentLayerLifecycle, TheLossOfTheDisplayEndsTheFormsOnlyWhileTheLoopRuns) {
  enum class TWhen { BeforeTheLoop, InTheLoop, AfterTheLoop };
  struct Case {
    const char* name;
    TWhen when;
    std::vector<std::string> destroysByTheLoss;
  };
  for (const Case& c : {Case{"before the loop", TWhen::BeforeTheLoop, {}},
                        Case{"while the loop runs", TWhen::InTheLoop, {"destroy"}},
                        Case{"after the loop", TWhen::AfterTheLoop, {}}}) {
    SCOPED_TRACE(c.name);
    THeadlessBackend backend;
    std::vector<std::string> log;
    bool serviceStopped = false;
    TApplication application(backend);
    application.OnDisplayLost = [&] { serviceStopped = true; };
    const auto loseTheDisplay = [&] {
      TRuntime::DisplayLost();
      log.push_back("lost");
      MessageDlg("The save failed", mtError);
      application.Terminate();
    };
    TSampleForm* form = nullptr;
    unsigned quitRequestsBefore = 0;
    backend.whileLooping = [&] {
      quitRequestsBefore = backend.quitRequests;
      if (c.when == TWhen::InTheLoop) loseTheDisplay();
    };
    application.CreateForm(form);
    form->OnDestroy = [&](TObject*) { log.push_back("destroy"); };
    if (c.when == TWhen::BeforeTheLoop) {
      quitRequestsBefore = backend.quitRequests;
      loseTheDisplay();
    }
    application.Run();
    if (c.when == TWhen::AfterTheLoop) {
      quitRequestsBefore = backend.quitRequests;
      loseTheDisplay();
    }
    const std::vector<std::string> byTheLoss(log.begin(), std::find(log.begin(), log.end(), "lost"));
    EXPECT_EQ(byTheLoss, c.destroysByTheLoss);
    EXPECT_TRUE(serviceStopped);
    EXPECT_TRUE(backend.messageBoxes.empty()) << "a box on the display that is gone";
    EXPECT_EQ(backend.quitRequests, quitRequestsBefore) << "a quit request to the backend that lost its display";
  }
}

}  // namespace

// F10 alone gives the menu bar the keyboard; Shift+F10 is no menu key.
TEST_F(ComponentLayer, F10GivesTheMenuBarTheKeyboard) {
  EXPECT_FALSE(form->UserKeyPressed(TKey::F10, {.shift = true}));
  EXPECT_EQ(CallsOf(form->menu, "KeyboardMode"), 0u);
  EXPECT_TRUE(form->UserKeyPressed(TKey::F10, {}));
  EXPECT_EQ(CallsOf(form->menu, "KeyboardMode"), 1u);
}

namespace {

// The layer needs no application: a backend in use shows the components, and what the user does reaches them.
TEST(ComponentLayerRuntime, ComponentsWorkWithABackendAloneInUse) {
  THeadlessBackend backend;
  const TRuntime runtime(backend);
  TForm form(nullptr, "Alone");
  auto* check = new TCheckBox(&form, "Check", &form);
  int clicks = 0;
  check->OnClick = [&](TObject*) { ++clicks; };
  form.Show();
  backend.peers.calls.clear();
  form.UserClicked(*check);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(backend.CallsOf(check, "Checked"), 1u);
  check->OnClick = [](TObject*) { throw Exception("no application shows this"); };
  EXPECT_THROW(form.UserClicked(*check), Exception) << "without an application the error goes on up";
  form.Close();
  EXPECT_TRUE(backend.quitRequested);
}

}  // namespace
