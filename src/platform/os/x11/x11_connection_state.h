#pragma once

struct xcb_connection_t;

// Whether an X connection has broken (the server gone, the client killed, a write refused): xcb keeps the error
// from the moment it happens, on any thread, and nothing may be asked of the connection after it.
bool XConnectionBroken(xcb_connection_t* connection);
