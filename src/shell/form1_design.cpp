#include "form1/form1.h"

#include "form1/window_numbers.h"
#include "options/language_texts.h"

TForm1* Form1 = nullptr;

namespace {

void SetFont(TFont& font, const char* name, int height, bool bold, TFontPitch pitch, TColor color) {
  font.SetName(name);
  font.SetHeight(height);
  font.SetBold(bold);
  font.SetPitch(pitch);
  font.SetColor(color);
}

void Place(TControl& control, int left, int top, int width, int height) {
  control.SetBounds(left, top, width, height);
}

}  // namespace

TForm1::TForm1(TComponent* owner) : TForm(owner, "Form1") {
  SetCaption("ASCII Runetab");
  SetColor(clGreen);
  SetFont(Font(), "System", -13, false, TFontPitch::fpDefault, clWindowText);
  BuildComponents();
  SetClientWidth(DesignClientWidth);
  SetClientHeight(DesignClientHeight);
  WireEvents();
}

// Creation order is stacking order: a later sibling lies in front of an earlier one.
void TForm1::BuildComponents() {
  const TLanguageTexts& italian = LanguageTexts(0);
  Label1 = new TLabel(this, "Label1", this);
  Place(*Label1, 5, 4, 134, 16);
  Label1->SetColor(clGreen);
  SetFont(Label1->Font(), "Arial", -13, true, TFontPitch::fpFixed, clLime);
  Label1->SetCaption(italian.KeypadHeading);

  Panel1 = new TPanel(this, "Panel1", this);
  Place(*Panel1, 0, 108, 153, 85);
  Panel1->SetColor(clNone);
  Panel1->Font().Assign(Font());
  Panel1->SetBevels(TBevelCut::bvLowered, TBevelCut::bvLowered);
  Panel1->SetCaption("Panel1");
  Panel1->SetTabOrder(2);

  ListBox1 = new TListBox(this, "ListBox1", this);
  Place(*ListBox1, 2, 23, 149, 76);
  ListBox1->SetColor(clBlack);
  SetFont(ListBox1->Font(), "Terminal", -16, false, TFontPitch::fpFixed, clWhite);
  ListBox1->SetTabOrder(0);
  Label1->SetFocusControl(ListBox1);

  GroupBox1 = new TGroupBox(this, "GroupBox1", this);
  Place(*GroupBox1, 2, 111, 148, 80);
  GroupBox1->SetColor(clTeal);
  SetFont(GroupBox1->Font(), "Arial", -13, true, TFontPitch::fpFixed, clYellow);
  GroupBox1->SetCaption(italian.GroupCaption);
  GroupBox1->SetTabOrder(1);

  const auto groupControl = [this](TButtonControl& control, int left, int top, int width, int height, int tabOrder) {
    Place(control, left, top, width, height);
    control.SetColor(GroupBox1->Color());
    control.Font().Assign(GroupBox1->Font());
    control.SetTabOrder(tabOrder);
  };
  RadioButton1 = new TRadioButton(this, "RadioButton1", GroupBox1);
  groupControl(*RadioButton1, 6, 21, 100, 17, 0);
  RadioButton1->SetCaption(italian.AllCaption);
  RadioButton1->SetChecked(true);

  CheckBox1 = new TCheckBox(this, "CheckBox1", GroupBox1);
  groupControl(*CheckBox1, 6, 52, 121, 25, 2);
  CheckBox1->SetCaption(italian.PrintableCaption);

  RadioButton3 = new TRadioButton(this, "RadioButton3", GroupBox1);
  groupControl(*RadioButton3, 74, 21, 69, 17, 3);
  RadioButton3->Font().SetColor(clLime);
  RadioButton3->SetCaption("Euro \x80");

  RadioButton2 = new TRadioButton(this, "RadioButton2", GroupBox1);
  groupControl(*RadioButton2, 6, 37, 106, 17, 1);
  RadioButton2->SetCaption(italian.ExtendedCaption);

  MainMenu1 = new TMainMenu(this, "MainMenu1", *this);
  const auto item = [this](const char* name, const AnsiString& caption, TMenuItem* parent, bool checked) {
    auto* menuItem = new TMenuItem(this, name, *MainMenu1, parent);
    menuItem->SetCaption(caption);
    menuItem->SetChecked(checked);
    return menuItem;
  };
  File1 = item("File1", "File", nullptr, false);
  Esci1 = item("Esci1", italian.QuitCaption, File1, false);
  Opzioni1 = item("Opzioni1", italian.OptionsCaption, nullptr, false);
  OnTop1 = item("OnTop1", italian.LanguagesCaption, Opzioni1, false);
  Italiano1 = item("Italiano1", italian.ItalianCaption, OnTop1, true);
  English1 = item("English1", italian.EnglishCaption, OnTop1, false);
  Inprimopiano1 = item("Inprimopiano1", italian.StayOnTopCaption, Opzioni1, false);
  VediBarra1 = item("VediBarra1", italian.MoveableCaption, Opzioni1, true);
  Suggerimento1 = item("Suggerimento1", italian.ShowHintCaption, Opzioni1, true);
  NascondiFiltri1 = item("NascondiFiltri1", italian.HideFiltersCaption, Opzioni1, false);
  Info1 = item("Info1", "Info...", nullptr, false);
  for (TMenuItem* option : {Italiano1, English1, Inprimopiano1, VediBarra1, Suggerimento1, NascondiFiltri1}) {
    option->SetCheckable(true);
  }

  Timer1 = new TTimer(this, "Timer1");
  Timer1->SetInterval(HintIntervalMs);
}

void TForm1::WireEvents() {
  const auto on = [this](void (TForm1::*handler)(TObject*)) {
    return [this, handler](TObject* sender) { (this->*handler)(sender); };
  };
  OnCreate = on(&TForm1::FormCreate);
  OnDestroy = on(&TForm1::FormDestroy);
  ListBox1->OnMouseMove = [this](TObject* sender, int x, int y) { ListBox1MouseMove(sender, x, y); };
  RadioButton1->OnEnter = on(&TForm1::RadioButton1Enter);
  RadioButton2->OnEnter = on(&TForm1::RadioButton2Enter);
  RadioButton3->OnEnter = on(&TForm1::RadioButton3Enter);
  CheckBox1->OnClick = on(&TForm1::CheckBox1Click);
  Esci1->OnClick = on(&TForm1::Esci1Click);
  Italiano1->OnClick = on(&TForm1::Italiano1Click);
  English1->OnClick = on(&TForm1::English1Click);
  Inprimopiano1->OnClick = on(&TForm1::Inprimopiano1Click);
  VediBarra1->OnClick = on(&TForm1::VediBarra1Click);
  Suggerimento1->OnClick = on(&TForm1::Suggerimento1Click);
  NascondiFiltri1->OnClick = on(&TForm1::NascondiFiltri1Click);
  Info1->OnClick = on(&TForm1::Info1Click);
  Timer1->OnTimer = on(&TForm1::Timer1Timer);
}
