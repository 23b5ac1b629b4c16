#include "shell/desktop_alt_entry.h"

// Windows types the characters of Alt and the keypad itself.
struct TDesktopAltEntry::TRunning {};

TDesktopAltEntry::TDesktopAltEntry() = default;

TDesktopAltEntry::~TDesktopAltEntry() = default;

void TDesktopAltEntry::Start() {}

void TDesktopAltEntry::Stop() {}
