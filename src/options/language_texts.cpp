#include "options/language_texts.h"

#include "chart/chart_rows.h"

const TLanguageTexts& LanguageTexts(std::int32_t languageCode) {
  static const TLanguageTexts italian{
      KeypadHeading(0),
      " Caratteri ",
      "Tutti",
      "Solo Estesi",
      "Solo Stampabili",
      "Esci",
      "Opzioni",
      "Lingue...",
      "Italiano",
      "English",
      "In primo piano",
      "Muovibile",
      "Nel tuo documento, tieni premuto <ALT> mentre digiti il codice numerico con il keypad...",
      "Vedi consiglio...",
      "Nascondi Filtri...",
      KeyboardHeading(0),
  };
  static const TLanguageTexts english{
      KeypadHeading(1),
      " Characters ",
      "All",
      "Wide Only",
      "Printable Only",
      "Quit",
      "Options",
      "Language...",
      "Italiano",
      "English",
      "Stay On Top",
      "Moveable",
      "In your document, keep pressed <ALT> whilst you digit the number code with the keypad...",
      "Show hint...",
      "Hide Filters...",
      KeyboardHeading(1),
  };
  return languageCode == 0 ? italian : english;
}
