#include <exception>
#include <string>

#include "form1/form1.h"
#include "form1/program_info.h"
#include "platform/dialogs.h"
#include "platform/ini/ini_file.h"
#include "settings/settings_names.h"

void TForm1::FormDestroy(TObject*) {
  if (State.SettingsReset == 1) return;
  try {
    State.SavedLeft = Left();
    State.SavedHeight = Height();
    State.OnTopFlag = FormStyle() == fsStayOnTop ? 1 : 0;
    TIniFile ini(SettingsFileName);
    // Another copy that uses the file meanwhile reads or writes it before this save or after it.
    const TIniFileLock saving(ini, TFileLock::TMode::Exclusive);
    // One replacement of the file: a refusal leaves every key as it was.
    ini.WriteEntries({
        {OptionsSection, StampKey, TIniFile::FlagText(State.StampFlag != 0)},
        {OptionsSection, AllKey, TIniFile::FlagText(State.AllFlag != 0)},
        {OptionsSection, MoveKey, TIniFile::FlagText(State.MoveFlag != 0)},
        {OptionsSection, OnTopKey, TIniFile::FlagText(State.OnTopFlag != 0)},
        {ScreenSection, HideKey, std::to_string(State.SavedHeight)},
        {OptionsSection, LanguageKey, std::to_string(State.LanguageCode)},
        {ScreenSection, LeftKey, std::to_string(State.SavedLeft)},
        {ScreenSection, TopKey, std::to_string(Top())},
    });
  } catch (const std::exception&) {
    MessageDlg(ProgramNameAndVersion() + " - Problemi nel salvataggio settaggi!!!", mtError);
  }
}
