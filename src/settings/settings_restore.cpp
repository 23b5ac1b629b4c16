#include <array>
#include <exception>

#include "form1/app_state.h"
#include "form1/form1.h"
#include "form1/program_info.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/system_metrics.h"
#include "settings/ini_file.h"
#include "settings/settings_names.h"

namespace {

enum class TFilterMark { Checked, Cleared, Unchanged };

struct TAcceptedHeight {
  int Height;
  TFilterMark Mark;
};

// 231 is the start-up height with the caption bar, which the save writes back when no height was stored.
constexpr std::array<TAcceptedHeight, 7> AcceptedHeights{{
    {123, TFilterMark::Checked},
    {155, TFilterMark::Checked},
    {218, TFilterMark::Cleared},
    {249, TFilterMark::Cleared},
    {231, TFilterMark::Cleared},
    {250, TFilterMark::Unchanged},
    {204, TFilterMark::Unchanged},
}};

const TAcceptedHeight* FindAcceptedHeight(int height) {
  for (const TAcceptedHeight& accepted : AcceptedHeights) {
    if (accepted.Height == height) return &accepted;
  }
  return nullptr;
}

constexpr const char* ResetText = "Errore IniFile - Ripristinati settaggi default - Riaprire il programma!";

}  // namespace

void TForm1::RestoreSettings() {
  try {
    TIniFile ini(SettingsFileName);

    if (ini.ReadBool(OptionsSection, "Move", false)) {
      VediBarra1->SetChecked(true);
      SetBorderStyle(bsSingle);
      AppState.MoveFlag = 1;
      SetHeight(231);
      SetWidth(160);
    } else {
      VediBarra1->SetChecked(false);
      SetBorderStyle(bsNone);
      AppState.MoveFlag = 0;
      SetHeight(218);
      SetWidth(155);
    }

    const bool onTop = ini.ReadBool(OptionsSection, "OnTop", true);
    Inprimopiano1->SetChecked(onTop);
    SetFormStyle(onTop ? fsStayOnTop : fsNormal);
    AppState.OnTopFlag = onTop ? 1 : 0;

    if (ini.ReadBool(OptionsSection, "All", true)) {
      RadioButton1->SetChecked(true);
      AppState.AllFlag = 1;
    } else {
      RadioButton2->SetChecked(true);
      AppState.AllFlag = 0;
    }
    CheckBox1Click(this);

    const bool stamp = ini.ReadBool(OptionsSection, "Stamp", true);
    CheckBox1->SetChecked(stamp);
    AppState.StampFlag = stamp ? 1 : 0;
    CheckBox1Click(this);

    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    const int left = ini.ReadInteger(ScreenSection, "Left", screenWidth - ClientWidth());
    bool placed = false;
    if (left < screenWidth) {
      const int top = ini.ReadInteger(ScreenSection, "Top", 0);
      if (top < screenHeight) {
        SetLeft(left);
        SetTop(top);
        placed = true;
      }
    }
    if (!placed) SetLeft(screenWidth - ClientWidth());

    const bool english = ini.ReadInteger(OptionsSection, "Language", 0) == 1;
    Italiano1->SetChecked(!english);
    English1->SetChecked(english);
    (english ? English1 : Italiano1)->Click();

    const int height = ini.ReadInteger(ScreenSection, "Hide", AppState.SavedHeight);
    if (height == 0) return;
    SetHeight(height);
    const TAcceptedHeight* accepted = FindAcceptedHeight(height);
    if (accepted && accepted->Mark != TFilterMark::Unchanged) {
      NascondiFiltri1->SetChecked(accepted->Mark == TFilterMark::Checked);
    }
    if (accepted) return;

    ShowMessage(ResetText);
    ini.EraseSection(ScreenSection);
    ini.EraseSection(OptionsSection);
    SetVisible(false);
    Application->Terminate();
    AppState.SettingsReset = 1;
  } catch (const std::exception&) {
    MessageDlg(ProgramNameAndVersion() + " - Problemi nel recupero settaggi!!!", mtError);
  }
}
