#pragma once

#include <cstdint>

#include "platform/ansi_string.h"

// Every text that follows the language, in the order the language commands apply them.
struct TLanguageTexts {
  AnsiString KeypadHeading;
  AnsiString GroupCaption;
  AnsiString AllCaption;
  AnsiString ExtendedCaption;
  AnsiString PrintableCaption;
  AnsiString QuitCaption;
  AnsiString OptionsCaption;
  AnsiString LanguagesCaption;
  AnsiString ItalianCaption;
  AnsiString EnglishCaption;
  AnsiString StayOnTopCaption;
  AnsiString MoveableCaption;
  AnsiString ListHint;
  AnsiString ShowHintCaption;
  AnsiString HideFiltersCaption;
  AnsiString KeyboardHeading;
};

// 0 is Italian; any other code is English.
const TLanguageTexts& LanguageTexts(std::int32_t languageCode);
