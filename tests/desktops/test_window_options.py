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
from e2e_support import WINDOW_TITLE, Runetab, check, check_equal, main, pixel, wait_until  # noqa: E402

ABOUT_TITLE = "Information"
# Evdev codes of the keys that pick from an open menu.
DOWN, RETURN = 108, 28
# The window's own height without its caption bar: the start-up heights less the fixed frame.
INNER_HEIGHT = {"0": 218, "1": 249 - 32}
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
    its windows: there the X server says, by a viewable override-redirect window of the program (its main window
    has a viewable child too). Mutter lists its menus, and owns override-redirect windows of its own on Xwayland
    that xdotool takes for the program's."""
    if platform == "wayland" or desktop.kind == "gnome":
        return any(w["pid"] == pid and not w["normal"] for w in desktop.windows())
    env = dict(os.environ, DISPLAY=desktop.env["DISPLAY"])
    if desktop.env.get("XAUTHORITY"):
        env["XAUTHORITY"] = desktop.env["XAUTHORITY"]
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), "."], env=env,
                           capture_output=True, text=True).stdout.split()
    return any("Override Redirect State: yes" in subprocess.run(["xwininfo", "-id", window], env=env,
                                                                capture_output=True, text=True).stdout
               for window in found)


# The menu bar's "Opzioni" items that the table picks, by their place in the menu.
OPTION_ITEMS = {"Muovibile": 3, "Nascondi Filtri": 5}
# Options picked in a mixed order from a start without the caption bar, each with what follows: whether the caption
# bar is shown, and the window's own height without it (the command's height, less the frame where there is one).
OPTION_STEPS = (
    ("Muovibile", True, 249 - 32),
    ("Nascondi Filtri", True, 155 - 32),
    ("Muovibile", False, 123),
    ("Muovibile", True, 155 - 32),
    ("Nascondi Filtri", True, 250 - 32),
    ("Muovibile", False, 218),
    ("Nascondi Filtri", False, 123),
    ("Nascondi Filtri", False, 218),
    ("Muovibile", True, 249 - 32),
    ("Muovibile", False, 218),
)
# Stored corners: one in the open, one at the top edge, under GNOME's top bar.
STORED_CORNERS = ((400, 300), (400, 0))


def click_control(desktop, window, platform, title, role, name):
    """Clicks the middle of a control of the window where the program says it drew it, whatever the font. The
    compositor gives the frame: the window's own part is in the middle of it across, and at its bottom."""
    x, y, width, height, own_width, own_height = desktop.accessible_place(window["pid"], platform, title, role, name)
    desktop.click(window["x"] + (window["w"] - own_width) // 2 + x + width // 2,
                  window["y"] + window["h"] - own_height + y + height // 2)


def pick_option(desktop, window, platform, option, what, shots):
    """Opens "Opzioni" with a click on the bar, then, once its menu is on the screen, picks the option from the
    keyboard. A screenshot of the desktop in shots when the menu does not open."""
    click_control(desktop, window, platform, WINDOW_TITLE, "menu item", "Opzioni")
    deadline = time.monotonic() + 10
    while not menu_open(desktop, window["pid"], platform):
        if time.monotonic() > deadline:
            shot = desktop.shot(os.path.join(shots, f"{desktop.kind}-{platform}-menu.png"))
            raise TimeoutError(f"the menu did not open for {what}: {desktop.windows()}; {shot}")
        time.sleep(0.1)
    time.sleep(0.2)  # drawn and taking keys
    desktop.keys(*[f"tap:{DOWN}"] * OPTION_ITEMS[option], f"tap:{RETURN}")


def settled(desktop, program, what, probe):
    """The window once probe holds and its frame has stayed the same for a second: the form puts back what the
    window manager moves while a new frame settles, so the place right after a change is not yet the one it keeps."""
    window = desktop.wait_window(WINDOW_TITLE, program.pid, what=what, probe=probe)
    deadline = time.monotonic() + 15
    while True:
        time.sleep(1.0)
        now = desktop.window(WINDOW_TITLE, program.pid)
        if now is not None and all(now[k] == window[k] for k in ("x", "y", "w", "h")):
            return now
        if time.monotonic() > deadline:
            raise TimeoutError(f"{what}: the frame never settled; last seen {now}")
        window = now or window


def menu_bar_on_screen(desktop, window, inner_height, path):
    """The colours of the screen at the menu bar's left end, where the compositor says the window is, and at the
    screen's bottom right corner, which no window covers."""
    desktop.shot(path)
    side = (window["w"] - 155) // 2
    bar = pixel(path, window["x"] + side + 3, window["y"] + window["h"] - inner_height + 3)
    return bar, pixel(path, desktop.width - 3, desktop.height - 3)


def run_the_option_steps(desktop, executable, sandbox, platform, left, top):
    """OPTION_STEPS from a stored place without the caption bar. On X11 the frame's corner stays where the window
    opened (the stored place, or below a top bar that the desktop keeps windows out of) after every step, and that
    corner is saved; on Wayland, where the program never learns its place, the stored place is saved unchanged."""
    where = f"{desktop.kind} {platform} from {left},{top}"
    sandbox.write_settings(stored("0", left, top))
    program, window = start(desktop, executable, sandbox, platform)
    corner = (window["x"], window["y"])
    if platform == "x11":
        check(corner[0] == left and corner[1] >= top, f"the corner at the start on {where}: {window}")
    inner = INNER_HEIGHT["0"]
    shot = os.path.join(sandbox.root, f"{desktop.kind}-{platform}-{left}-{top}.png")
    # A window that the compositor places but never draws, or draws elsewhere, shows no menu bar there.
    bar, background = menu_bar_on_screen(desktop, window, inner, shot)
    check(bar != background, f"no menu bar at the start on {where}: {shot}")
    for number, (option, shown, after) in enumerate(OPTION_STEPS, 1):
        what = f"step {number} ({option}) on {where}"
        pick_option(desktop, window, platform, option, what, sandbox.root)
        window = settled(desktop, program, what,
                         lambda w: (w["h"] - after >= TITLE_BAR) if shown else w["h"] == after)
        inner = after
        if platform == "x11":
            check_equal((window["x"], window["y"]), corner, f"the corner after {what}")
        check_equal(menu_bar_on_screen(desktop, window, inner, shot)[0], bar,
                    f"the menu bar's colour after {what} ({shot})")
    close(desktop, program, where)
    screen = sandbox.read_settings()["Screen"]
    saved = corner if platform == "x11" else (left, top)
    check_equal((screen["Left"], screen["Top"]), tuple(str(n) for n in saved), f"the place saved on {where}")


@on_each_desktop
def the_corner_stays_through_the_window_options_on_x11(desktop, executable, sandbox):
    for left, top in STORED_CORNERS:
        run_the_option_steps(desktop, executable, sandbox, "x11", left, top)


@on_each_desktop
def the_window_options_keep_the_stored_place_on_wayland(desktop, executable, sandbox):
    for left, top in STORED_CORNERS:
        run_the_option_steps(desktop, executable, sandbox, "wayland", left, top)


def about_box(desktop, program):
    """The program's About box, a normal window or a modal dialog (as Qt 6.8 makes it on Wayland), or None."""
    return next((w for w in desktop.windows() if w["title"] == ABOUT_TITLE and w["pid"] == program.pid), None)


@on_each_desktop
def the_about_box_closes_with_the_mouse_on_wayland(desktop, executable, sandbox):
    sandbox.write_settings(stored("0", 400, 300))
    program, window = start(desktop, executable, sandbox, "wayland")
    click_control(desktop, window, "wayland", WINDOW_TITLE, "menu item", "Info...")
    wait_until("the About box", lambda: (about_box(desktop, program) or {}).get("h", 0) > 0)
    time.sleep(0.5)
    box = about_box(desktop, program)
    if box.get("attached"):
        # A modal dialog held to the window has no buttons on its title bar: its OK.
        click_control(desktop, box, "wayland", ABOUT_TITLE, "push button", "OK")
    else:
        # The close button is the title bar's last, at its right end.
        desktop.click(box["x"] + box["w"] - 14, box["y"] + 14)
    deadline = time.monotonic() + 10
    while about_box(desktop, program) and time.monotonic() < deadline:
        time.sleep(0.1)
    shot = desktop.shot(os.path.join(sandbox.root, f"{desktop.kind}-about.png"))
    check(about_box(desktop, program) is None, f"the About box is still open on {desktop.kind}: {shot}")
    check(program.running(), "the program ended with the box")
    close(desktop, program, f"{desktop.kind} Wayland")


if __name__ == "__main__":
    main([
        the_stored_place_stays_where_the_program_cannot_know_it,
        the_caption_bar_is_there_when_asked_for,
        the_corner_stays_through_the_window_options_on_x11,
        the_window_options_keep_the_stored_place_on_wayland,
        the_about_box_closes_with_the_mouse_on_wayland,
    ])
