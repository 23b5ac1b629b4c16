#include "platform/os/x11/x11_connection_state.h"

#include <xcb/xcb.h>

bool XConnectionBroken(xcb_connection_t* connection) { return xcb_connection_has_error(connection) != 0; }
