#pragma once

#include "platform/form.h"
#include "platform/menus.h"
#include "platform/std_controls.h"
#include "platform/timer.h"

// The main window. Its components are built from the design in the constructor; its handlers live with the
// subsystem that owns them (chart/, options/, settings/).
class TForm1 : public TForm {
 public:
  explicit TForm1(TComponent* owner);

  TListBox* ListBox1;
  TGroupBox* GroupBox1;
  TRadioButton* RadioButton1;
  TRadioButton* RadioButton2;
  TCheckBox* CheckBox1;
  TMainMenu* MainMenu1;
  TMenuItem* File1;
  TMenuItem* Esci1;
  TMenuItem* Opzioni1;
  TMenuItem* OnTop1;
  TMenuItem* Info1;
  TMenuItem* Italiano1;
  TMenuItem* English1;
  TMenuItem* Inprimopiano1;
  TLabel* Label1;
  TMenuItem* VediBarra1;
  TMenuItem* Suggerimento1;
  TTimer* Timer1;
  TMenuItem* NascondiFiltri1;
  TRadioButton* RadioButton3;
  TPanel* Panel1;

  void FormCreate(TObject* Sender);
  void FormDestroy(TObject* Sender);
  void ListBox1MouseMove(TObject* Sender, int X, int Y);
  void RadioButton1Enter(TObject* Sender);
  void RadioButton2Enter(TObject* Sender);
  void RadioButton3Enter(TObject* Sender);
  void CheckBox1Click(TObject* Sender);
  void Esci1Click(TObject* Sender);
  void Italiano1Click(TObject* Sender);
  void English1Click(TObject* Sender);
  void Inprimopiano1Click(TObject* Sender);
  void VediBarra1Click(TObject* Sender);
  void Suggerimento1Click(TObject* Sender);
  void NascondiFiltri1Click(TObject* Sender);
  void Info1Click(TObject* Sender);
  void Timer1Timer(TObject* Sender);

 private:
  void BuildComponents();
  void WireEvents();
  void RestoreSettings();
  void SaveSettings();
};

extern TForm1* Form1;
