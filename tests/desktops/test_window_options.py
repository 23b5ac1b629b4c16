#!/usr/bin/env python3
"""The window options on GNOME Shell and KWin, each with Xwayland and on native Wayland: the place the program
keeps, the caption bar where it is asked for (drawn by the program where the compositor draws none), and an About
box that the mouse can close."""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from desktop_session import Desktop  # noqa: E402
from e2e_support import WINDOW_TITLE, Runetab, check, check_equal, main  # noqa: E402

ABOUT_TITLE = "Information"
# Evdev codes of the keys that pick from an open menu.
DOWN, RETURN = 108, 28
# "Muovibile" is the third item of "Opzioni", the second menu of the bar.
MOVEABLE_ITEM = 3
# The window's own height without its caption bar: the start-up heights less the fixed frame.
INNER_HEIGHT = {"0": 218, "1": 231 - 32}
# What a title bar adds at the least, on any desktop.
TITLE_BAR = 20
# Shared objects of the GL stack, which only a program that draws its own title bar needs.
GL_LIBRARIES = ("libEGL_mesa", "libgbm", "libwayland-egl", "libGLX_mesa", "libQt6WaylandEglClientHwIntegration")
# Mutter draws no title bars for Wayland windows; KWin does.
DRAWS_TITLE_BARS = {"gnome": False, "kde": True}


def mapped_gl(pid):
    with open(f"/proc/{pid}/maps") as maps:
        return sorted({os.path.basename(line.split()[-1]) for line in maps
                       if os.path.basename(line.split()[-1]).startswith(GL_LIBRARIES)})


def stored(move, left, top):
    return f"[Options]\nMove={move}\n[Screen]\nLeft={left}\nTop={top}\n"


def start(desktop, executable, sandbox, platform):
    program = Runetab(executable, sandbox, desktop.client_env(platform))
    window = desktop.wait_window(WINDOW_TITLE, program.pid, what=f"the window on {platform}",
                                 probe=lambda w: w["client"] == platform and w["h"] > 0)
    time.sleep(0.5)  # settled
    return program, desktop.window(WINDOW_TITLE, program.pid) or window


def close(desktop, program, what):
    desktop.close(WINDOW_TITLE)
    check_equal(program.wait_exit(f"after the close on {what}"), 0, f"exit code on {what}")


def on_each_desktop(case):
    """A case run on GNOME Shell and on KWin, one desktop with Xwayland after the other."""
    def run(executable, sandbox):
        for kind in ("gnome", "kde"):
            with Desktop(kind, x11=True) as desktop:
                case(desktop, executable, sandbox)
    run.__name__ = case.__name__
    return run


@on_each_desktop
def the_stored_place_stays_where_the_program_cannot_know_it(desktop, executable, sandbox):
    for move in ("0", "1"):
        what = f"{desktop.kind} Wayland, Move={move}"
        sandbox.write_settings(stored(move, 400, 300))
        program, _ = start(desktop, executable, sandbox, "wayland")
        close(desktop, program, what)
        screen = sandbox.read_settings()["Screen"]
        check_equal((screen["Left"], screen["Top"]), ("400", "300"), f"the place saved on {what}")


@on_each_desktop
def the_caption_bar_is_there_when_asked_for(desktop, executable, sandbox):
    for platform in ("x11", "wayland"):
        for move in ("0", "1"):
            what = f"{desktop.kind} {platform}, Move={move}"
            sandbox.write_settings(stored(move, 400, 300))
            program, window = start(desktop, executable, sandbox, platform)
            title = window["h"] - INNER_HEIGHT[move]
            if move == "1":
                check(title >= TITLE_BAR, f"no caption bar on {what}: {window}")
            else:
                check_equal(title, 0, f"what the frame adds on {what} ({window})")
            if platform == "x11":
                check_equal((window["x"], window["y"]), (400, 300), f"the corner on {what}")
            else:
                check_equal(bool(mapped_gl(program.pid)), not DRAWS_TITLE_BARS[desktop.kind],
                            f"the GL stack loaded on {what}")
            close(desktop, program, what)
            if platform == "x11":
                screen = sandbox.read_settings()["Screen"]
                check_equal((screen["Left"], screen["Top"]), ("400", "300"), f"the place saved on {what}")


def menu_open(desktop, pid, platform):
    """Whether a menu of the program is on the screen. KWin lists no X11 menu (an override-redirect window) among
    its windows: there the X server says, as the program's second viewable window."""
    if platform == "wayland":
        return any(w["pid"] == pid and not w["normal"] for w in desktop.windows())
    env = dict(os.environ, DISPLAY=desktop.env["DISPLAY"])
    if desktop.env.get("XAUTHORITY"):
        env["XAUTHORITY"] = desktop.env["XAUTHORITY"]
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), "."], env=env,
                           capture_output=True, text=True).stdout.split()
    return len(found) > 1


def pick_moveable(desktop, window, inner_height, platform):
    """Opens "Opzioni" with a click on the bar, then, once its menu is on the screen, picks "Muovibile" from the
    keyboard, whatever the font."""
    side = (window["w"] - 154) // 2
    bar_top = window["y"] + window["h"] - inner_height
    desktop.click(window["x"] + side + 67, bar_top + 10)
    deadline = time.monotonic() + 10
    while not menu_open(desktop, window["pid"], platform):
        if time.monotonic() > deadline:
            raise TimeoutError(f"the menu did not open on {desktop.kind}: {desktop.windows()}")
        time.sleep(0.1)
    time.sleep(0.2)  # drawn and taking keys
    desktop.keys(*[f"tap:{DOWN}"] * MOVEABLE_ITEM, f"tap:{RETURN}")


def toggle_the_caption_bar(desktop, executable, sandbox, platform):
    """Four picks of Muovibile from a start without the caption bar; on X11 the corner stays where it was."""
    sandbox.write_settings(stored("0", 400, 300))
    program, window = start(desktop, executable, sandbox, platform)
    # The window's own height after each pick: the caption bar command's 249, less the frame; 218 without.
    for toggle, inner in enumerate([249 - 32, 218, 249 - 32, 218], 1):
        pick_moveable(desktop, window, 218 if toggle % 2 else 249 - 32, platform)
        shown = toggle % 2 == 1
        window = desktop.wait_window(
            WINDOW_TITLE, program.pid, what=f"the frame after toggle {toggle} on {desktop.kind} {platform}",
            probe=lambda w: ((w["h"] - inner >= TITLE_BAR) if shown else w["h"] == inner) and
            (platform == "wayland" or (w["x"], w["y"]) == (400, 300)))
    close(desktop, program, f"{desktop.kind} {platform}")


@on_each_desktop
def the_caption_bar_comes_and_goes_at_run_time_on_wayland(desktop, executable, sandbox):
    toggle_the_caption_bar(desktop, executable, sandbox, "wayland")


def the_caption_bar_comes_and_goes_at_run_time_on_kwin_x11(executable, sandbox):
    with Desktop("kde", x11=True) as desktop:
        toggle_the_caption_bar(desktop, executable, sandbox, "x11")


@on_each_desktop
def the_about_box_closes_with_the_mouse_on_wayland(desktop, executable, sandbox):
    sandbox.write_settings(stored("0", 400, 300))
    program, window = start(desktop, executable, sandbox, "wayland")
    # "Info..." is the last menu of the bar, at the window's top right.
    desktop.click(window["x"] + window["w"] - 25, window["y"] + 10)
    box = desktop.wait_window(ABOUT_TITLE, program.pid, what="the About box", probe=lambda w: w["h"] > 0)
    time.sleep(0.5)
    box = desktop.window(ABOUT_TITLE, program.pid)
    # The close button is the title bar's last, at its right end.
    desktop.click(box["x"] + box["w"] - 14, box["y"] + 14)
    deadline = time.monotonic() + 10
    while desktop.window(ABOUT_TITLE, program.pid) and time.monotonic() < deadline:
        time.sleep(0.1)
    shot = desktop.shot(os.path.join(sandbox.root, f"{desktop.kind}-about.png"))
    check(desktop.window(ABOUT_TITLE, program.pid) is None, f"the About box is still open on {desktop.kind}: {shot}")
    check(program.running(), "the program ended with the box")
    close(desktop, program, f"{desktop.kind} Wayland")


if __name__ == "__main__":
    main([
        the_stored_place_stays_where_the_program_cannot_know_it,
        the_caption_bar_is_there_when_asked_for,
        the_caption_bar_comes_and_goes_at_run_time_on_wayland,
        the_caption_bar_comes_and_goes_at_run_time_on_kwin_x11,
        the_about_box_closes_with_the_mouse_on_wayland,
    ])
