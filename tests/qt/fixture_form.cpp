/*
 * Builds a small green form in code, with a list, a group of buttons, a menu and a timer, for the
 * tests to drive through real widgets. Its handlers do little but count or record their calls in
 * public fields, so a test can tell which ones ran and how often. The positions, captions and tab
 * orders are fixed here and the tests compare against them, so a change here means a change there.
 */
#include "fixture_form.h"

TFixtureForm::TFixtureForm(TComponent* owner) : TForm(owner, "Fixture") {
  SetCaption("ASCII Runetab");
  SetColor(clGreen);
  SetBorderStyle(bsNone);
  SetBounds(300, 40, 154, 218);

  Label1 = new TLabel(this, "Label1", this);
  // The tests expect the label to shrink to its text, below the 134 given here.
  Label1->SetBounds(5, 4, 134, 16);
  Label1->SetCaption("Chr    Codice Keypad");
  Label1->SetColor(clGreen);
  Label1->Font().SetName("Arial");
  Label1->Font().SetBold(true);
  Label1->Font().SetColor(clLime);

  // Spans 108 to 193 from the top, and the group box 111 to 191. Created first, the panel lies
  // behind and shows only as a rim.
  Panel1 = new TPanel(this, "Panel1", this);
  Panel1->SetBounds(0, 108, 153, 85);
  Panel1->SetColor(clNone);
  Panel1->SetCaption("Panel1");
  Panel1->SetBevels(TBevelCut::bvLowered, TBevelCut::bvLowered);
  Panel1->SetTabOrder(2);

  ListBox1 = new TListBox(this, "ListBox1", this);
  ListBox1->SetBounds(2, 23, 149, 76);
  ListBox1->SetColor(clBlack);
  ListBox1->Font().SetName("Terminal");
  ListBox1->Font().SetHeight(-16);
  ListBox1->Font().SetColor(clWhite);
  ListBox1->SetTabOrder(0);
  // Ties the heading to the list, which screen readers then call by this caption; the list must
  // exist by now.
  Label1->SetFocusControl(ListBox1);
  ListBox1->OnMouseMove = [this](TObject*, int, int) { ++listMouseMoves; };

  GroupBox1 = new TGroupBox(this, "GroupBox1", this);
  GroupBox1->SetBounds(2, 111, 148, 80);
  GroupBox1->SetCaption(" Caratteri ");
  GroupBox1->SetColor(clTeal);
  GroupBox1->Font().SetName("Arial");
  GroupBox1->Font().SetBold(true);
  GroupBox1->Font().SetColor(clYellow);
  GroupBox1->SetTabOrder(1);

  // The auto parameter keeps each control's own type, so the result fits its typed field without a
  // cast.
  const auto button = [this](auto* control, const char* caption, int top, int width, int height, int tabOrder) {
    control->SetBounds(6, top, width, height);
    control->SetCaption(caption);
    control->SetColor(clTeal);
    control->Font().SetName("Arial");
    control->Font().SetBold(true);
    control->Font().SetColor(clYellow);
    control->SetTabOrder(tabOrder);
    control->OnEnter = [this](TObject* sender) { entered.push_back(static_cast<TComponent*>(sender)->Name()); };
    return control;
  };
  RadioButton1 = button(new TRadioButton(this, "RadioButton1", GroupBox1), "Tutti", 21, 100, 17, 0);
  // Created between the radio buttons but last in tab order, so stacking order and tab order
  // differ and the tests can tell them apart.
  CheckBox1 = button(new TCheckBox(this, "CheckBox1", GroupBox1), "Solo Stampabili", 52, 121, 25, 2);
  RadioButton2 = button(new TRadioButton(this, "RadioButton2", GroupBox1), "Solo Estesi", 37, 106, 17, 1);
  RadioButton1->SetChecked(true);
  CheckBox1->OnClick = [this](TObject*) { ++checkBoxClicks; };

  MainMenu1 = new TMainMenu(this, "MainMenu1", *this);
  File1 = new TMenuItem(this, "File1", *MainMenu1);
  File1->SetCaption("File");
  Esci1 = new TMenuItem(this, "Esci1", *MainMenu1, File1);
  Esci1->SetCaption("Esci");
  Opzioni1 = new TMenuItem(this, "Opzioni1", *MainMenu1);
  Opzioni1->SetCaption("Opzioni");
  VediBarra1 = new TMenuItem(this, "VediBarra1", *MainMenu1, Opzioni1);
  VediBarra1->SetCaption("Muovibile");
  VediBarra1->SetChecked(true);
  VediBarra1->OnClick = [this](TObject*) { VediBarra1->SetChecked(!VediBarra1->Checked()); };
  Fisso1 = new TMenuItem(this, "Fisso1", *MainMenu1, Opzioni1);
  // The ampersand is plain text, which Qt must be given doubled to show.
  Fisso1->SetCaption("Fisso & fermo");
  Fisso1->SetChecked(true);
  // Leaves the mark as it was, so a toggle made by the widget itself has to be undone.
  Fisso1->OnClick = [this](TObject*) { ++fissoPicks; };
  // Has no parent item and gets no children, so a click on the bar picks it at once.
  Info1 = new TMenuItem(this, "Info1", *MainMenu1);
  Info1->SetCaption("Info...");
  Info1->OnClick = [this](TObject*) { ++infoPicks; };

  Timer1 = new TTimer(this, "Timer1");
  Timer1->OnTimer = [this](TObject*) { ++ticks; };

  OnDestroy = [this](TObject*) {
    // The counter lives outside the form so that it can be read after the form is gone; tests that
    // don't need it leave the pointer null.
    if (destroyed) ++*destroyed;
  };
}
