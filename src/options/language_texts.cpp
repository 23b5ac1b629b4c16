#include "options/language_texts.h"

const TLanguageTexts& LanguageTexts(std::int32_t languageCode) {
  static const TLanguageTexts italian{
      "Chr    Codice Keypad",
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
      "Chr    Codice Tastiera",
  };
  static const TLanguageTexts english{
      "Chr    Keypad Code",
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
      "Chr    Keyboard Code",
  };
  return languageCode == 0 ? italian : english;
}
