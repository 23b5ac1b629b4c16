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

}  // namespace

const std::vector<TContractCase>& ContractCases() {
  static const std::vector<TContractCase> cases{
      {"Captions", Captions},   {"Checks", Checks},   {"Rows", Rows},
      {"SelectionAndTopRow", SelectionAndTopRow}, {"Focus", Focus}, {"FrameAndCorner", FrameAndCorner},
      {"Stacking", Stacking},   {"Hint", Hint},   {"BeforeTheFirstShow", BeforeTheFirstShow},
  };
  return cases;
}
