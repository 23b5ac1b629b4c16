#include "contract_cases.h"

TContractForm::TContractForm(TComponent* owner) : TForm(owner, "ContractForm") {
  SetBounds(120, 80, 200, 260);
  Heading = new TLabel(this, "Heading", this);
  Heading->SetBounds(5, 4, 134, 16);
  List = new TListBox(this, "List", this);
  List->SetBounds(2, 23, 180, 76);
  List->Font().SetName("Terminal");
  List->Font().SetHeight(-16);
  Group = new TGroupBox(this, "Group", this);
  Group->SetBounds(2, 111, 180, 80);
  Group->SetTabOrder(1);
  First = new TRadioButton(this, "First", Group);
  First->SetBounds(6, 21, 100, 17);
  Second = new TRadioButton(this, "Second", Group);
  Second->SetBounds(6, 37, 100, 17);
  Second->SetTabOrder(1);
  Check = new TCheckBox(this, "Check", Group);
  Check->SetBounds(6, 52, 120, 25);
  Check->SetTabOrder(2);
  First->SetChecked(true);
  // Its parent's colour, over the form's client area below the group box.
  Panel = new TPanel(this, "Panel", this);
  Panel->SetBounds(2, 195, 180, 12);
  Panel->SetColor(clNone);
  Panel->SetBevels(TBevelCut::bvNone, TBevelCut::bvNone);
  Menu = new TMainMenu(this, "Menu", *this);
  File = new TMenuItem(this, "File", *Menu);
  File->SetCaption("File");
  Fixed = new TMenuItem(this, "Fixed", *Menu, File);
  Fixed->SetCaption("Fixed");
}

std::string TContractCheck::Shown(const std::vector<std::string>& rows) {
  std::string text = "[";
  for (const std::string& row : rows) text += (text.size() > 1 ? ", \"" : "\"") + row + "\"";
  return text + "]";
}

std::string TContractCheck::Shown(const std::pair<int, int>& at) {
  return std::to_string(at.first) + ", " + std::to_string(at.second);
}

namespace {

constexpr unsigned Moment = 50;
constexpr TColor clRed = 0xFF0000;
constexpr TColor clBlue = 0x0000FF;

void Captions(TContractForm& form, TNativeProbe& probe, TContractCheck& check) {
  form.SetCaption("Runetab \x80");
  form.Heading->SetCaption("Chr    Codice");
  form.Group->SetCaption(" Caratteri ");
  form.Check->SetCaption("Solo & stampabili");
  form.Second->SetCaption("Euro \x80");
  form.Fixed->SetCaption("Fisso & fermo");
  probe.Settle(Moment);
  check.Equal(probe.Text(form), std::string("Runetab €"), "the form's title");
  check.Equal(probe.Text(*form.Heading), std::string("Chr    Codice"), "the label");
  check.Equal(probe.Text(*form.Group), std::string(" Caratteri "), "the group box");
  check.Equal(probe.Text(*form.Check), std::string("Solo & stampabili"), "the check box, '&' no mnemonic");
  check.Equal(probe.Text(*form.Second), std::string("Euro €"), "the radio button, code page 1252");
  check.Equal(probe.Text(*form.Fixed), std::string("Fisso & fermo"), "the menu item");
}

void Checks(TContractForm& form, TNativeProbe& probe, TContractCheck& check) {
  form.Second->SetChecked(true);
  form.Check->SetChecked(true);
  form.Fixed->SetChecked(true);
  probe.Settle(Moment);
  check.Equal(probe.Checked(*form.First), false, "the first radio button, unchecked by its sibling");
  check.Equal(probe.Checked(*form.Second), true, "the second radio button");
  check.Equal(probe.Checked(*form.Check), true, "the check box");
  check.Equal(probe.Checked(*form.Fixed), true, "the menu item");
  form.Check->SetChecked(false);
  form.Fixed->SetChecked(false);
  probe.Settle(Moment);
  check.Equal(probe.Checked(*form.Check), false, "the check box, cleared");
  check.Equal(probe.Checked(*form.Fixed), false, "the menu item, cleared");
}

void Rows(TContractForm& form, TNativeProbe& probe, TContractCheck& check) {
  for (const char* row : {"\x01  Alt 1", "\x7f  Alt 127", "\x80  Alt 128"}) form.List->Add(row);
  probe.Settle(Moment);
  check.Equal(probe.Rows(*form.List), std::vector<std::string>{"☺  Alt 1", "⌂  Alt 127", "Ç  Alt 128"},
              "rows in code page 850, the OEM face's");
  form.List->Font().SetName("Arial");
  probe.Settle(Moment);
  check.Equal(probe.Rows(*form.List).back(), std::string("€  Alt 128"), "the last row in code page 1252");
  form.List->Clear();
  probe.Settle(Moment);
  check.Equal(probe.Rows(*form.List).size(), std::size_t{0}, "rows after Clear");
}

void SelectionAndTopRow(TContractForm& form, TNativeProbe& probe, TContractCheck& check) {
  for (int row = 0; row < 100; ++row) form.List->Add("row " + std::to_string(row));
  form.List->SetItemIndex(7);
  form.List->SetTopIndex(40);
  probe.Settle(Moment);
  check.Equal(probe.SelectedRow(*form.List), 7, "the selected row");
  check.Equal(probe.TopRow(*form.List), 40, "the top row");
  form.List->SetItemIndex(-1);
  probe.Settle(Moment);
  check.Equal(probe.SelectedRow(*form.List), -1, "no row selected");
}

void Focus(TContractForm& form, TNativeProbe& probe, TContractCheck& check) {
  form.FocusControl(form.Check);
  probe.Settle(Moment);
  check.Equal(probe.Focused(form), std::string("Check"), "the focus on the check box");
  form.FocusControl(form.List);
  probe.Settle(Moment);
  check.Equal(probe.Focused(form), std::string("List"), "the focus on the list");
}

void FrameAndCorner(TContractForm& form, TNativeProbe& probe, TContractCheck& check) {
  probe.Settle(TForm::SettleMs + 200);
  for (const TFormBorderStyle border : {bsNone, bsSingle}) {
    form.SetBorderStyle(border);
    probe.Settle(TForm::SettleMs + 200);
    const std::string what = border == bsNone ? "without the caption bar" : "with the caption bar";
    check.Equal(probe.HasCaptionBar(form), border == bsSingle, "the frame " + what);
    check.Equal(probe.Corner(form), std::pair<int, int>(120, 80), "the corner " + what);
    check.Equal(std::pair<int, int>(form.Left(), form.Top()), std::pair<int, int>(120, 80), "the form's place " + what);
  }
}

void Stacking(TContractForm& form, TNativeProbe& probe, TContractCheck& check) {
  form.SetFormStyle(fsStayOnTop);
  probe.Settle(Moment);
  check.Equal(probe.StaysOnTop(form), true, "stay on top");
  form.SetFormStyle(fsNormal);
  probe.Settle(Moment);
  check.Equal(probe.StaysOnTop(form), false, "stacked as any window");
}

void Hint(TContractForm& form, TNativeProbe& probe, TContractCheck& check) {
  form.List->SetHint("Tieni premuto <ALT> \x80");
  probe.Settle(Moment);
  check.Equal(probe.Hint(*form.List), std::string(), "no hint while ShowHint is off");
  form.List->SetShowHint(true);
  probe.Settle(Moment);
  check.Equal(probe.Hint(*form.List), std::string("Tieni premuto <ALT> €"), "the hint, in code page 1252");
  form.List->SetShowHint(false);
  probe.Settle(Moment);
  check.Equal(probe.Hint(*form.List), std::string(), "no hint once ShowHint is off again");
}

// A backend may hold what a hidden form's components take until the form first shows: all of it shows then.
void BeforeTheFirstShow(TContractForm& form, TNativeProbe& probe, TContractCheck& check) {
  auto* hidden = new TContractForm(&form);
  hidden->SetCaption("Runetab \x80");
  hidden->Heading->SetCaption("Chr    Codice");
  hidden->Check->SetCaption("Solo & stampabili");
  hidden->Check->SetChecked(true);
  hidden->Second->SetChecked(true);
  for (int row = 0; row < 100; ++row) hidden->List->Add("\x80 " + std::to_string(row));
  hidden->List->Font().SetName("Arial");
  hidden->List->SetItemIndex(7);
  hidden->List->SetTopIndex(40);
  hidden->List->SetHint("Tieni premuto <ALT>");
  hidden->List->SetShowHint(true);
  hidden->Fixed->SetCaption("Fisso");
  hidden->Fixed->SetChecked(true);
  hidden->SetFormStyle(fsStayOnTop);
  hidden->SetBorderStyle(bsNone);
  hidden->Show();
  probe.Settle(TForm::SettleMs + 200);
  check.Equal(probe.Text(*hidden), std::string("Runetab €"), "the form's title");
  check.Equal(probe.Text(*hidden->Heading), std::string("Chr    Codice"), "the label");
  check.Equal(probe.Text(*hidden->Check), std::string("Solo & stampabili"), "the check box's caption");
  check.Equal(probe.Checked(*hidden->Check), true, "the check box");
  check.Equal(probe.Checked(*hidden->First), false, "the first radio button, unchecked by its sibling");
  check.Equal(probe.Checked(*hidden->Second), true, "the second radio button");
  check.Equal(probe.Rows(*hidden->List).size(), std::size_t{100}, "the rows");
  check.Equal(probe.Rows(*hidden->List).front(), std::string("€ 0"), "the first row in the font's code page");
  check.Equal(probe.SelectedRow(*hidden->List), 7, "the selected row");
  check.Equal(probe.TopRow(*hidden->List), 40, "the top row");
  check.Equal(probe.Hint(*hidden->List), std::string("Tieni premuto <ALT>"), "the hint");
  check.Equal(probe.Text(*hidden->Fixed), std::string("Fisso"), "the menu item");
  check.Equal(probe.Checked(*hidden->Fixed), true, "the menu item's mark");
  check.Equal(probe.StaysOnTop(*hidden), true, "stay on top");
  check.Equal(probe.HasCaptionBar(*hidden), false, "the frame without the caption bar");
  check.Equal(probe.Corner(*hidden), std::pair<int, int>(120, 80), "the corner");
}

void ClicksOnTheButtons(TContractForm& form, TNativeProbe& probe, TContractCheck& check) {
  int clicks = 0;
  form.Check->OnClick = [&](TObject*) { ++clicks; };
  probe.Click(*form.Second);
  probe.Settle(Moment);
  check.Equal(form.Second->Checked(), true, "the layer's second radio button, clicked");
  check.Equal(form.First->Checked(), false, "the layer's first radio button, unchecked by the click on its sibling");
  check.Equal(form.ActiveControl() == form.Second, true, "the focus in the layer on the clicked radio button");
  check.Equal(probe.Checked(*form.Second), true, "the clicked radio button's mark");
  check.Equal(probe.Checked(*form.First), false, "the first radio button's mark");
  for (const bool checked : {true, false}) {
    probe.Click(*form.Check);
    probe.Settle(Moment);
    check.Equal(form.Check->Checked(), checked, std::string("the layer's check box after a click to ") + (checked ? "1" : "0"));
    check.Equal(probe.Checked(*form.Check), checked, "the check box's mark");
  }
  check.Equal(clicks, 2, "OnClick, once per click");
}

void ListScrollAndKeyboard(TContractForm& form, TNativeProbe& probe, TContractCheck& check) {
  for (int row = 0; row < 100; ++row) form.List->Add("row " + std::to_string(row));
  probe.Settle(Moment);
  probe.ScrollTo(*form.List, 50);
  probe.Settle(Moment);
  check.Equal(form.List->TopIndex(), 50, "the layer's top row after the user's scroll");
  form.FocusControl(form.List);
  form.List->SetItemIndex(51);
  probe.Settle(Moment);
  probe.PressDown(*form.List);
  probe.Settle(Moment);
  check.Equal(form.List->ItemIndex(), 52, "the layer's selection after the Down arrow");
  check.Equal(probe.SelectedRow(*form.List), 52, "the selected row");
}

// The list cannot show its last rows at the top: the layer keeps the row it was given, the list goes as far as it can.
void TopRowNearTheEnd(TContractForm& form, TNativeProbe& probe, TContractCheck& check) {
  for (int row = 0; row < 100; ++row) form.List->Add("row " + std::to_string(row));
  for (const int top : {98, 99, 96}) {
    form.List->SetTopIndex(top);
    probe.Settle(Moment);
    check.Equal(form.List->TopIndex(), top, "the layer's top row, set to " + std::to_string(top));
    const int shown = probe.TopRow(*form.List);
    check.Equal(shown >= 95 && shown <= top, true, "the list's top row near " + std::to_string(top) + ": " +
                                                      std::to_string(shown));
  }
}

void ShownAgain(TContractForm& form, TNativeProbe& probe, TContractCheck& check) {
  for (int row = 0; row < 100; ++row) form.List->Add("row " + std::to_string(row));
  form.List->SetItemIndex(70);
  form.List->SetTopIndex(40);
  form.Second->SetChecked(true);
  form.Check->SetCaption("Solo stampabili");
  probe.Settle(Moment);
  form.Hide();
  probe.Settle(Moment);
  form.Show();
  probe.Settle(TForm::SettleMs + 200);
  check.Equal(probe.TopRow(*form.List), 40, "the top row");
  check.Equal(form.List->TopIndex(), 40, "the layer's top row");
  check.Equal(probe.SelectedRow(*form.List), 70, "the selected row");
  check.Equal(form.List->ItemIndex(), 70, "the layer's selection");
  check.Equal(probe.Checked(*form.Second), true, "the second radio button");
  check.Equal(probe.Checked(*form.First), false, "the first radio button");
  check.Equal(probe.Text(*form.Check), std::string("Solo stampabili"), "the check box's caption");
  check.Equal(probe.Visible(*form.List), true, "the list");
}

void EnabledAndVisible(TContractForm& form, TNativeProbe& probe, TContractCheck& check) {
  form.Check->SetEnabled(false);
  probe.Settle(Moment);
  check.Equal(probe.Enabled(*form.Check), false, "the disabled check box");
  probe.Click(*form.Check);
  probe.Settle(Moment);
  check.Equal(form.Check->Checked(), false, "the layer's disabled check box after a click");
  check.Equal(probe.Checked(*form.Check), false, "the disabled check box's mark after a click");
  form.Check->SetEnabled(true);
  form.Group->SetVisible(false);
  probe.Settle(Moment);
  check.Equal(probe.Enabled(*form.Check), true, "the enabled check box");
  check.Equal(probe.Visible(*form.Group), false, "the hidden group box");
  check.Equal(probe.Visible(*form.Second), false, "a radio button in the hidden group box");
  form.Group->SetVisible(true);
  probe.Settle(Moment);
  check.Equal(probe.Visible(*form.Second), true, "a radio button in the group box shown again");
  // A control that lies on no form shows nowhere, whatever it holds.
  auto* loose = new TCheckBox(&form, "Loose", nullptr);
  probe.Settle(Moment);
  check.Equal(probe.Visible(*loose), false, "a check box without a parent");
}

void Colours(TContractForm& form, TNativeProbe& probe, TContractCheck& check) {
  struct Step {
    const char* what;
    TColor form;
    TColor panel;
    TColor shown;
  };
  const Step steps[] = {
      {"clNone on a red form", clRed, clNone, clRed},
      {"its own blue", clRed, clBlue, clBlue},
      {"clNone again", clRed, clNone, clRed},
      {"clNone after the form turned green", clGreen, clNone, clGreen},
  };
  for (const Step& step : steps) {
    form.SetColor(step.form);
    form.Panel->SetColor(step.panel);
    probe.Settle(Moment);
    check.Equal(probe.ColorAt(*form.Panel, 6, 6), step.shown, std::string("the panel, ") + step.what);
  }
  form.Group->SetColor(clTeal);
  probe.Settle(Moment);
  check.Equal(probe.ColorAt(*form.Group, 3, 40), clTeal, "the group box's own colour");
}

}  // namespace

const std::vector<TContractCase>& ContractCases() {
  static const std::vector<TContractCase> cases{
      {"Captions", Captions},   {"Checks", Checks},   {"Rows", Rows},
      {"SelectionAndTopRow", SelectionAndTopRow}, {"Focus", Focus}, {"FrameAndCorner", FrameAndCorner},
      {"Stacking", Stacking},   {"Hint", Hint},   {"BeforeTheFirstShow", BeforeTheFirstShow},
      {"ClicksOnTheButtons", ClicksOnTheButtons}, {"ListScrollAndKeyboard", ListScrollAndKeyboard},
      {"TopRowNearTheEnd", TopRowNearTheEnd}, {"ShownAgain", ShownAgain}, {"EnabledAndVisible", EnabledAndVisible},
      {"Colours", Colours},
  };
  return cases;
}
