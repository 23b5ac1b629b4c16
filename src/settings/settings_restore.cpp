#include <array>
#include <exception>
#include <optional>

#include "form1/form1.h"
#include "form1/program_info.h"
#include "form1/window_numbers.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/ini/ini_file.h"
#include "platform/monitors.h"
#include "settings/settings_names.h"

namespace {

enum class TFilterMark { Checked, Cleared, Unchanged };

struct TAcceptedHeight {
  int Height;
  TFilterMark Mark;
};

constexpr std::array<TAcceptedHeight, 6> AcceptedHeights{{
    {FixedFiltersHiddenHeight, TFilterMark::Checked},
    {MoveableFiltersHiddenHeight, TFilterMark::Checked},
    {FixedFiltersShownHeight, TFilterMark::Cleared},
    {MoveableHeight, TFilterMark::Cleared},
    {MoveableFiltersShownHeight, TFilterMark::Unchanged},
    {ForeignAcceptedHeight, TFilterMark::Unchanged},
}};

const TAcceptedHeight* FindAcceptedHeight(int height) {
  for (const TAcceptedHeight& accepted : AcceptedHeights) {
    if (accepted.Height == height) return &accepted;
  }
  return nullptr;
}

constexpr const char* ResetText = "Errore IniFile - Ripristinati settaggi default - Riaprire il programma!";

}  // namespace

// The frame first: the caption bar sets the start-up size, which the place and the height below then change.
void TForm1::RestoreWindowOptions(const TIniFile& ini) {
  if (ini.ReadBool(OptionsSection, MoveKey, false)) {
    ApplyCaptionBar(true, StartMoveableWidth, StartMoveableHeight);
  } else {
    ApplyCaptionBar(false, StartFixedWidth, StartFixedHeight);
  }
  ApplyStayOnTop(ini.ReadBool(OptionsSection, OnTopKey, true));
}

// The mode and the printable filter, each shown at once by the filter's handler.
void TForm1::RestoreChart(const TIniFile& ini) {
  if (ini.ReadBool(OptionsSection, AllKey, true)) {
    RadioButton1->SetChecked(true);
    State.AllFlag = 1;
  } else {
    RadioButton2->SetChecked(true);
    State.AllFlag = 0;
  }
  CheckBox1Click(this);

  const bool stamp = ini.ReadBool(OptionsSection, StampKey, true);
  CheckBox1->SetChecked(stamp);
  State.StampFlag = stamp ? 1 : 0;
  CheckBox1Click(this);
}

// A stored place is kept on any monitor that is present, as long as the menus can be reached there; any other is no
// place at all, and the window goes where a first start puts it, the top right of the primary monitor.
void TForm1::RestorePlace(const TIniFile& ini) {
  const TRect screen = PrimaryMonitor();
  const int rightEdge = screen.Left + screen.Width - ClientWidth();
  const int firstTop = Top();
  SetLeft(ini.ReadInteger(ScreenSection, LeftKey, rightEdge));
  SetTop(ini.ReadInteger(ScreenSection, TopKey, firstTop));
  if (WithinReach(MenuBarBounds(), Monitors())) return;
  SetLeft(rightEdge);
  SetTop(firstTop);
}

void TForm1::RestoreLanguage(const TIniFile& ini) {
  const bool english = ini.ReadInteger(OptionsSection, LanguageKey, 0) == 1;
  Italiano1->SetChecked(!english);
  English1->SetChecked(english);
  (english ? English1 : Italiano1)->Click();
}

// False for a height that none of the window's sizes has: a file that this program did not write.
bool TForm1::RestoreHeight(const TIniFile& ini) {
  const int height = ini.ReadInteger(ScreenSection, HideKey, State.SavedHeight);
  if (height == 0 || height == EarlierStartMoveableHeight) return true;
  SetHeight(height);
  const TAcceptedHeight* accepted = FindAcceptedHeight(height);
  if (!accepted) return false;
  // The height stands already, so only the mark changes here.
  if (accepted->Mark != TFilterMark::Unchanged) ApplyFiltersHidden(accepted->Mark == TFilterMark::Checked, height);
  return true;
}

// The user is told, the settings go and the program ends without saving, so the next start is a first one.
void TForm1::ResetSettings(TIniFile& ini) {
  ShowMessage(ResetText);
  const TIniFileLock erasing(ini, TFileLock::TMode::Exclusive);
  ini.EraseSection(ScreenSection);
  ini.EraseSection(OptionsSection);
  SetVisible(false);
  Application->Terminate();
  State.SettingsReset = 1;
}

void TForm1::RestoreSettings() {
  try {
    TIniFile ini(SettingsFileName);
    // Waits for another copy's save to end, so that the keys read are all of it. Let go before a box waits for the
    // user, which would hold up that copy's save.
    std::optional<TIniFileLock> reading(std::in_place, ini, TFileLock::TMode::Shared);
    RestoreWindowOptions(ini);
    RestoreChart(ini);
    RestorePlace(ini);
    RestoreLanguage(ini);
    if (RestoreHeight(ini)) return;
    reading.reset();
    ResetSettings(ini);
  } catch (const std::exception&) {
    MessageDlg(ProgramNameAndVersion() + " - Problemi nel recupero settaggi!!!", mtError);
  }
}
