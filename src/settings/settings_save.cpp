#include <exception>

#include "form1/app_state.h"
#include "form1/form1.h"
#include "form1/program_info.h"
#include "platform/dialogs.h"
#include "settings/ini_file.h"
#include "settings/settings_names.h"

void TForm1::FormDestroy(TObject*) {
  if (AppState.SettingsReset == 1) return;
  try {
    AppState.SavedLeft = Left();
    AppState.SavedHeight = Height();
    AppState.OnTopFlag = FormStyle() == fsStayOnTop ? 1 : 0;
    TIniFile ini(SettingsFileName);
    // Another copy that uses the file meanwhile reads or writes it before these eight writes or after them.
    const TIniFileLock saving(ini, TFileLock::TMode::Exclusive);
    ini.WriteBool(OptionsSection, StampKey, AppState.StampFlag != 0);
    ini.WriteBool(OptionsSection, AllKey, AppState.AllFlag != 0);
    ini.WriteBool(OptionsSection, MoveKey, AppState.MoveFlag != 0);
    ini.WriteBool(OptionsSection, OnTopKey, AppState.OnTopFlag != 0);
    ini.WriteInteger(ScreenSection, HideKey, AppState.SavedHeight);
    ini.WriteInteger(OptionsSection, LanguageKey, AppState.LanguageCode);
    ini.WriteInteger(ScreenSection, LeftKey, AppState.SavedLeft);
    ini.WriteInteger(ScreenSection, TopKey, Top());
  } catch (const std::exception&) {
    MessageDlg(ProgramNameAndVersion() + " - Problemi nel salvataggio settaggi!!!", mtError);
  }
}
