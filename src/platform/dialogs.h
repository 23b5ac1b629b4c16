#pragma once

#include "platform/ansi_string.h"

enum TMsgDlgType { mtInformation, mtError };

// Modal boxes with the one button "OK"; each returns when the user has closed it.
// MessageDlg is captioned by its type ("Information", "Error") and shows its icon.
void MessageDlg(const AnsiString& text, TMsgDlgType type);
// The plain box: captioned with the application title, no icon.
void ShowMessage(const AnsiString& text);
