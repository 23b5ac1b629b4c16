#include <exception>
#include <string>

#include "form1/app_state.h"
#include "form1/form1.h"
#include "form1/program_info.h"
#include "platform/dialogs.h"
#include "platform/ini/ini_file.h"
#include "settings/settings_names.h"

void TForm1::FormDestroy(TObject*) {
  if (AppState.SettingsReset == 1) return;
  try {
    AppState.SavedLeft = Left();
    AppState.SavedHeight = Height();
    AppState.OnTopFlag = FormStyle() == fsStayOnTop ? 1 : 0;
    TIniFile ini(SettingsFileName);
    // Another copy that uses the file meanwhile reads or writes it before this save or after it.
    const TIniFileLock saving(ini, TFileLock::TMode::Exclusive);
    // One replacement of the file: a refusal leaves every key as it was.
    ini.WriteEntries({
        {OptionsSection, StampKey, TIniFile::FlagText(AppState.StampFlag != 0)},
        {OptionsSection, AllKey, TIniFile::FlagText(AppState.AllFlag != 0)},
        {OptionsSection, MoveKey, TIniFile::FlagText(AppState.MoveFlag != 0)},
        {OptionsSection, OnTopKey, TIniFile::FlagText(AppState.OnTopFlag != 0)},
        {ScreenSection, HideKey, std::to_string(AppState.SavedHeight)},
        {OptionsSection, LanguageKey, std::to_string(AppState.LanguageCode)},
        {ScreenSection, LeftKey, std::to_string(AppState.SavedLeft)},
        {ScreenSection, TopKey, std::to_string(Top())},
    });
  } catch (const std::exception&) {
    MessageDlg(ProgramNameAndVersion() + " - Problemi nel salvataggio settaggi!!!", mtError);
  }
}
