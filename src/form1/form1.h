#pragma once

#include "form1/app_state.h"
#include "platform/form.h"
#include "platform/menus.h"
#include "platform/std_controls.h"
#include "platform/timer.h"

class TIniFile;

// The main window. Its components are built from the design in the constructor; its handlers live with the
// subsystem that owns them (chart/, options/, settings/).
class TForm1 : public TForm {
 public:
  explicit TForm1(TComponent* owner);

  TListBox* ListBox1;              // the chart: one row per character, glyph and keystroke
  TGroupBox* GroupBox1;            // the filters: the three modes and the printable filter
  TRadioButton* RadioButton1;      // mode: all codes
  TRadioButton* RadioButton2;      // mode: the extended codes, 128 up
  TCheckBox* CheckBox1;            // the printable filter
  TMainMenu* MainMenu1;
  TMenuItem* File1;
  TMenuItem* Esci1;                // Quit
  TMenuItem* Opzioni1;             // the Options menu
  TMenuItem* OnTop1;               // the language submenu, whatever its name says
  TMenuItem* Info1;                // the About box
  TMenuItem* Italiano1;
  TMenuItem* English1;
  TMenuItem* Inprimopiano1;        // stay on top
  TLabel* Label1;                  // the chart's heading
  TMenuItem* VediBarra1;           // caption bar: a window the user can move
  TMenuItem* Suggerimento1;        // the usage hint over the chart
  TTimer* Timer1;                  // turns the usage hint off once it has run its interval
  TMenuItem* NascondiFiltri1;      // hide the filter panel: the window is cut below the chart
  TRadioButton* RadioButton3;      // mode: the ways of typing the Euro sign
  TPanel* Panel1;                  // the bevelled frame behind the filters
  TAppState State;                 // what the save writes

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
  // The restore's steps, in this order.
  void RestoreSettings();
  void RestoreWindowOptions(const TIniFile& ini);
  void RestoreChart(const TIniFile& ini);
  void RestorePlace(const TIniFile& ini);
  void RestoreLanguage(const TIniFile& ini);
  bool RestoreHeight(const TIniFile& ini);
  void ResetSettings(TIniFile& ini);

  // The window options' steps, taken by their commands and by the restore alike: the mark, then the form.
  void ApplyStayOnTop(bool onTop);
  void ApplyCaptionBar(bool shown, int width, int height);
  void ApplyFiltersHidden(bool hidden, int height);
};

// The program's one form, by the name the component library's programs reach their forms by; the application points
// it at the form before its OnCreate runs.
extern TForm1* Form1;
