#!/usr/bin/env python3
"""A later start brings the running copy to the front, restored if it was minimised, and ends with 0: on GNOME
Shell and KWin through Xwayland, by the window manager's activation, and on GNOME Shell's native Wayland by the
token that the shell's launcher gives the start."""

import json
import os
import shlex
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from desktop_session import Desktop  # noqa: E402
from e2e_support import WINDOW_TITLE, Runetab, check_equal, main  # noqa: E402

# Not kept on top, so that another window can cover it; at a place that the other window covers.
SETTINGS = "[Options]\nOnTop=0\n[Screen]\nLeft=300\nTop=200\n"
COVER_TITLE = "Cover"


def minimise(desktop, pid):
    if desktop.kind == "gnome":
        desktop.control.eval(f"global.get_window_actors().map(a => a.meta_window).find(w => w.get_pid() == {pid} && "
                             f"w.get_title() == {json.dumps(WINDOW_TITLE)}).minimize(); true")
    else:
        desktop.control.js(f"windowList().find(c => c.pid == {pid} && "
                           f"c.caption == {json.dumps(WINDOW_TITLE)}).minimized = true; out(true)")


def minimised(desktop, pid):
    if desktop.kind == "gnome":
        return desktop.window(WINDOW_TITLE, pid)["minimized"]
    return desktop.control.js(f"out(windowList().find(c => c.pid == {pid} && "
                              f"c.caption == {json.dumps(WINDOW_TITLE)}).minimized)")


def wait(what, probe, timeout=10.0):
    deadline = time.monotonic() + timeout
    while not probe():
        if time.monotonic() > deadline:
            raise TimeoutError(f"timed out waiting for {what}")
        time.sleep(0.1)


def start_by_hand(desktop, executable, sandbox, platform, what):
    later = Runetab(executable, sandbox, desktop.client_env(platform))
    check_equal(later.wait_exit(f"after its start, {what}", timeout=10), 0, f"the later start's exit code, {what}")


def start_from_the_shell(desktop, executable, sandbox, platform, what):
    """As the shell's launcher starts a program: with the startup id of the user's action, on the platform asked."""
    exit_file = os.path.join(sandbox.root, "launched-exit")
    if os.path.exists(exit_file):
        os.remove(exit_file)
    env = {"XDG_CONFIG_HOME": sandbox.config, "XDG_RUNTIME_DIR": sandbox.runtime,
           **{k: v for k, v in desktop.client_env(platform).items() if k in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}}
    program = shlex.quote(os.path.abspath(executable))
    command = f"sh -c {shlex.quote(f'{program}; echo $? > {shlex.quote(exit_file)}')}"
    settings = "".join(f"ctx.setenv({json.dumps(k)}, {json.dumps(v)}); " if v else f"ctx.unsetenv({json.dumps(k)}); "
                       for k, v in env.items())
    unset = "ctx.unsetenv('DISPLAY'); " if platform == "wayland" else ""
    desktop.control.eval(
        "const Gio = imports.gi.Gio; "
        "const ctx = global.create_app_launch_context(global.display.get_current_time_roundtrip(), -1); "
        f"{settings}{unset}"
        f"Gio.AppInfo.create_from_commandline({json.dumps(command)}, 'runetab', "
        "Gio.AppInfoCreateFlags.SUPPORTS_STARTUP_NOTIFICATION).launch([], ctx); true")
    wait(f"the launched start's end, {what}", lambda: os.path.exists(exit_file) and open(exit_file).read().strip())
    with open(exit_file) as code:
        check_equal(code.read().strip(), "0", f"the later start's exit code, {what}")
    # The launcher's busy state ends with the start, which shows no window of its own.
    wait(f"the launcher's startup sequence over, {what}", lambda: desktop.control.eval(
        "imports.gi.Shell.WindowTracker.get_default().get_startup_sequences().length") == 0, timeout=5)


def comes_to_the_front(desktop, executable, sandbox, platform, later_start):
    sandbox.write_settings(SETTINGS)
    first = Runetab(executable, sandbox, desktop.client_env(platform))
    desktop.wait_window(WINDOW_TITLE, first.pid, what=f"the window on {platform}", probe=lambda w: w["focus"])
    cover = subprocess.Popen(["xterm", "-title", COVER_TITLE, "-geometry", "150x50+0+0"],
                             env=dict(os.environ, **{k: v for k, v in desktop.client_env("x11").items() if v}),
                             stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        for case in ("covered by another window", "minimised"):
            what = f"{desktop.kind} {platform}, {case}"
            if case == "minimised":
                minimise(desktop, first.pid)
                wait(f"the window minimised, {what}", lambda: minimised(desktop, first.pid))
            desktop.wait_window(COVER_TITLE, what=f"the other window focused, {what}", probe=lambda w: w["focus"])
            later_start(desktop, executable, sandbox, platform, what)
            window = desktop.wait_window(WINDOW_TITLE, first.pid, what=f"the window in front again, {what}",
                                         probe=lambda w: w["focus"])
            check_equal(minimised(desktop, first.pid), False, f"the window restored, {what}")
            check_equal(window["client"], platform, f"the window's platform, {what}")
    finally:
        cover.kill()
        cover.wait()
    desktop.close(WINDOW_TITLE)
    check_equal(first.wait_exit("after the close"), 0, "the first copy's exit code")


def gnome_shell(executable, sandbox):
    with Desktop("gnome", x11=True) as desktop:
        comes_to_the_front(desktop, executable, sandbox, "x11", start_by_hand)
        comes_to_the_front(desktop, executable, sandbox, "x11", start_from_the_shell)
        comes_to_the_front(desktop, executable, sandbox, "wayland", start_from_the_shell)


def kwin(executable, sandbox):
    with Desktop("kde", x11=True) as desktop:
        comes_to_the_front(desktop, executable, sandbox, "x11", start_by_hand)


if __name__ == "__main__":
    main([gnome_shell, kwin])
