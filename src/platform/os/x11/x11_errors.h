#pragma once

#include <X11/Xlib.h>

// Xlib ends the process on an error it is not told to expect. These keep the errors of the entry's own connection
// to it (the first error code since the last look) and hand those of any other connection on as before.
void WatchErrors(Display* display);
void StopWatchingErrors();
// Waits for the server to have handled every request so far; the first error code since the last call, or 0.
int SyncAndTakeError(Display* display);
// Set from the moment the connection broke: nothing may be asked of it any more.
bool ConnectionBroken();
