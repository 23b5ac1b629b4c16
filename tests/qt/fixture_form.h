#pragma once

#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/menus.h"
#include "platform/std_controls.h"
#include "platform/timer.h"

// A small form laid out like the program's window, recording what its handlers saw.
class TFixtureForm : public TForm {
 public:
  explicit TFixtureForm(TComponent* owner);

  TLabel* Label1;
  TPanel* Panel1;
  TListBox* ListBox1;
  TGroupBox* GroupBox1;
  TRadioButton* RadioButton1;
  TRadioButton* RadioButton2;
  TCheckBox* CheckBox1;
  TMainMenu* MainMenu1;
  TMenuItem* File1;
  TMenuItem* Esci1;
  TMenuItem* Opzioni1;
  TMenuItem* VediBarra1;  // its handler toggles its mark
  TMenuItem* Fisso1;      // checked; its handler leaves the mark alone
  TMenuItem* Info1;       // on the bar itself
  TTimer* Timer1;

  std::vector<std::string> entered;  // the controls whose OnEnter ran, in order
  int checkBoxClicks = 0;
  int fissoPicks = 0;
  int infoPicks = 0;
  int listMouseMoves = 0;
  int ticks = 0;
  int* destroyed = nullptr;  // counts OnDestroy runs where the test can still read it
};
