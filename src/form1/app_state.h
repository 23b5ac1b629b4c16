#pragma once

#include <cstdint>

// What the program saves at shutdown, kept up to date by the handlers. One instance for the whole run.
struct TAppState {
  std::uint8_t AllFlag = 0;
  std::uint8_t StampFlag = 0;
  std::uint8_t MoveFlag = 0;
  std::uint8_t OnTopFlag = 0;
  std::int32_t LanguageCode = 0;
  std::int32_t SavedLeft = 0;
  std::int32_t SavedHeight = 0;
  std::uint8_t SettingsReset = 0;
};

extern TAppState AppState;
