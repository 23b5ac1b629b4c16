#pragma once

// One name, in one case, for reading and for writing.
inline constexpr const char* SettingsFileName = "Runetab.ini";
inline constexpr const char* OptionsSection = "Options";
inline constexpr const char* ScreenSection = "Screen";

// The eight keys: the options' flags and language, and the window's place and height.
inline constexpr const char* MoveKey = "Move";
inline constexpr const char* OnTopKey = "OnTop";
inline constexpr const char* AllKey = "All";
inline constexpr const char* StampKey = "Stamp";
inline constexpr const char* LanguageKey = "Language";
inline constexpr const char* LeftKey = "Left";
inline constexpr const char* TopKey = "Top";
inline constexpr const char* HideKey = "Hide";
