#pragma once

// One name, in one case, for reading and for writing.
inline constexpr const char* SettingsFileName = "Runetab.ini";
inline constexpr const char* OptionsSection = "Options";
inline constexpr const char* ScreenSection = "Screen";
