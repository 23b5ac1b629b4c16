#pragma once

#include <windows.h>

// The messages our windows post to themselves, each with a number of its own: a list's window procedure sees the
// list's and every control's.
enum TPrivateMessage : UINT {
  // A form puts back what the window manager moved while it settles.
  PutBackMessage = WM_APP,
  // A list takes the rows added since the program last took a message.
  AddPendingRowsMessage,
  // A control takes its hint once the program takes messages.
  ApplyHintMessage,
};
