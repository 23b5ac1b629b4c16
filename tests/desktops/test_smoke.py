#!/usr/bin/env python3
"""The headless desktops themselves: GNOME Shell and KWin start, show the program on Xwayland and on native Wayland,
take screenshots, close its window as the close button does, and leave no process behind when stopped."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from desktop_session import Desktop  # noqa: E402
from e2e_support import WINDOW_TITLE, Runetab, check, check_equal, main  # noqa: E402

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def shows_and_closes_the_window_on_both_platforms(kind, executable, sandbox):
    desktop = Desktop(kind, x11=True)
    runtime = desktop.env["XDG_RUNTIME_DIR"]
    try:
        for platform in ("x11", "wayland"):
            program = Runetab(executable, sandbox, desktop.client_env(platform))
            desktop.wait_window(WINDOW_TITLE, program.pid, what=f"the window on {platform}",
                                probe=lambda window: window["client"] == platform and window["w"] > 0)
            picture = desktop.shot(os.path.join(sandbox.root, f"{kind}-{platform}.png"))
            with open(picture, "rb") as png:
                check_equal(png.read(8), PNG_SIGNATURE, f"the start of {picture}")
            desktop.close(WINDOW_TITLE)
            check_equal(program.wait_exit(f"after the {kind} close on {platform}"), 0, "exit code")
            check(os.path.exists(sandbox.settings), "no settings saved")
            os.remove(sandbox.settings)
    finally:
        left = desktop.left_over()
        desktop.stop()
    still = [pid for pid in left if os.path.exists(f"/proc/{pid}")]
    check_equal(still, [], f"processes of {kind} left running with XDG_RUNTIME_DIR={runtime}")


def gnome_shell(executable, sandbox):
    shows_and_closes_the_window_on_both_platforms("gnome", executable, sandbox)


def kwin(executable, sandbox):
    shows_and_closes_the_window_on_both_platforms("kde", executable, sandbox)


if __name__ == "__main__":
    main([gnome_shell, kwin])
