#!/usr/bin/env python3
"""Where a program draws one of its controls, as it tells the accessibility bus: prints x, y, width and height of
the control in its window's own coordinates (the top left corner of what the program draws is 0, 0, wherever the
compositor puts it; on Wayland a program never learns more), then the width and height of that window's own part.

    accessible_place.py PID WINDOW-TITLE ROLE NAME        e.g. 1234 "ASCII Runetab" "menu item" "Info..."

Run with the desktop's session bus: the accessibility library joins one bus for the life of its process, and each
desktop of a test has a bus of its own."""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from e2e_support import PATIENCE, application_of, extents, find  # noqa: E402


# Window coordinates would say it at once, but Qt gives the far corner for the size there on X11. On Wayland the
# screen's coordinates it gives are the window's own: so a control's place is its screen box less its window's.
def place(pid, title, role, name):
    application = application_of(pid)
    window = application and find(application, None, title, depth=1)
    control = window and find(window, role, name)
    if not control:
        return None
    x, y, width, height = extents(control)
    window_x, window_y, window_width, window_height = extents(window)
    return (x - window_x, y - window_y, width, height, window_width, window_height) if width > 0 and height > 0 \
        else None


def main():
    pid, title, role, name = int(sys.argv[1]), *sys.argv[2:5]
    deadline = time.monotonic() + PATIENCE
    while (found := place(pid, title, role, name)) is None:
        if time.monotonic() > deadline:
            print(f"no {role} {name!r} of {title!r} (pid {pid}) on the accessibility bus", file=sys.stderr)
            return 1
        time.sleep(0.2)
    print(*found)
    return 0


if __name__ == "__main__":
    sys.exit(main())
