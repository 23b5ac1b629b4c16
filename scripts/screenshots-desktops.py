#!/usr/bin/env python3
"""Takes the README's pictures of the window on GNOME Shell and on KWin, caption bar on, each desktop started
headless for it (tests/desktops/):
  screenshots-desktops.py <runetab> <folder>      (gnome-x11.png, gnome-wayland.png, kde-x11.png, kde-wayland.png)"""

import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "desktops"))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))

from desktop_session import Desktop  # noqa: E402
from e2e_support import WINDOW_TITLE, Runetab, Sandbox, stop_all  # noqa: E402

# Room around the window, for its shadow and a little of the desktop.
MARGIN = 24


def take(executable, folder, kind, platform):
    sandbox = Sandbox(f"{kind}-{platform}")
    sandbox.write_settings("[Options]\nMove=1\n[Screen]\nLeft=420\nTop=260\nHide=250\n")
    with Desktop(kind, x11=True) as desktop:
        program = Runetab(executable, sandbox, desktop.client_env(platform))
        window = desktop.wait_window(WINDOW_TITLE, program.pid, probe=lambda w: w["h"] > 0)
        time.sleep(1.5)  # drawn, framed and focused
        window = desktop.window(WINDOW_TITLE, program.pid)
        whole = desktop.shot(os.path.join(sandbox.root, "screen.png"))
        picture = os.path.join(folder, f"{kind}-{platform}.png")
        x, y = max(0, window["x"] - MARGIN), max(0, window["y"] - MARGIN)
        subprocess.run(["convert", whole, "-crop", f"{window['w'] + 2 * MARGIN}x{window['h'] + 2 * MARGIN}+{x}+{y}",
                        "+repage", "-strip", picture], check=True)
        print(picture)
        stop_all()


def main(executable, folder):
    for kind in ("gnome", "kde"):
        for platform in ("x11", "wayland"):
            take(executable, folder, kind, platform)


if __name__ == "__main__":
    main(*sys.argv[1:3])
