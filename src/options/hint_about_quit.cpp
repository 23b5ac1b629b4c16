#include "form1/form1.h"
#include "form1/program_info.h"
#include "form1/window_numbers.h"
#include "platform/application.h"
#include "platform/dialogs.h"

void TForm1::ListBox1MouseMove(TObject*, int, int) { Timer1->SetEnabled(true); }

void TForm1::Timer1Timer(TObject*) {
  Suggerimento1->SetChecked(false);
  ListBox1->SetShowHint(false);
  Timer1->SetEnabled(false);
}

void TForm1::Suggerimento1Click(TObject*) {
  if (RadioButton3->Checked()) return;
  if (Suggerimento1->Checked()) {
    Timer1->SetEnabled(false);
    Suggerimento1->SetChecked(false);
    ListBox1->SetShowHint(false);
  } else {
    Timer1->SetInterval(HintIntervalMs);
    Timer1->SetEnabled(true);
    Suggerimento1->SetChecked(true);
    ListBox1->SetShowHint(true);
  }
}

void TForm1::Info1Click(TObject*) {
  MessageDlg(ProgramNameAndVersion() + "\n" + ProgramReleaseDate, mtInformation);
}

void TForm1::Esci1Click(TObject*) { Application->Terminate(); }
