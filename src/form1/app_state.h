#pragma once

#include <cstdint>

// What the program saves at shutdown, kept up to date by the form's handlers: TForm1's State.
struct TAppState {
  std::uint8_t AllFlag = 0;        // 1: the all-codes mode shows; 0: the extended codes (the Euro mode keeps it)
  std::uint8_t StampFlag = 0;      // 1: the printable filter is on
  std::uint8_t MoveFlag = 0;       // 1: the window has its caption bar
  std::uint8_t OnTopFlag = 0;      // 1: the window stays on top
  std::int32_t LanguageCode = 0;   // 0 Italian, 1 English
  std::int32_t SavedLeft = 0;      // the left edge and outer height taken at the save; 0 before it
  std::int32_t SavedHeight = 0;
  std::uint8_t SettingsReset = 0;  // 1: the restore found a damaged file and reset it, so nothing is saved
};
