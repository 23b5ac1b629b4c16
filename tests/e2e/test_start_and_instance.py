#!/usr/bin/env python3
"""Start-up: where the window opens and how it looks to the window manager, and the one-copy guard, which brings
the running copy to the front."""

import os
import re
import subprocess

from e2e_support import (APPLICATION_TITLE, WINDOW_TITLE, Runetab, check, check_equal, main, net_wm_state, run,
                         property_text, screen_size, visible_windows, wait_until)


def first_start_opens_frameless_at_the_top_right(executable, sandbox):
    program = Runetab(executable, sandbox)
    geometry = program.geometry()
    check_equal((geometry["width"], geometry["height"]), (155, 218), "window size without a caption bar")
    check_equal(geometry["extents"], (0, 0, 0, 0), "frame extents (no caption bar, no border)")
    screen_width, _ = screen_size()
    check_equal((geometry["frame_x"], geometry["frame_y"]), (screen_width - geometry["width"], 0),
                "top-left corner (screen width less client width, top edge)")
    window = geometry["window"]
    check(f'"{WINDOW_TITLE}"' in property_text(window, "_NET_WM_NAME"), "window title")
    check(f'"{APPLICATION_TITLE}"' in property_text(window, "_NET_WM_ICON_NAME"), "icon name is the application title")
    check("_NET_WM_STATE_ABOVE" in net_wm_state(window), "on top at the first start")
    program.terminate()
    check_equal(program.wait_exit(), 0, "exit code after SIGTERM")


def second_copy_ends_at_once_and_silently(executable, sandbox):
    first = Runetab(executable, sandbox)
    window = first.window()
    second = Runetab(executable, sandbox)
    check_equal(second.wait_exit("after its start", timeout=5), 0, "exit code of the second copy")
    check_equal(second.output(), "", "output of the second copy")
    check_equal(visible_windows(second.pid, WINDOW_TITLE), [], "windows of the second copy")
    check(first.running(), "the first copy still runs")
    check_equal(first.window(), window, "the first copy's window")


def root_windows(name):
    """The windows that a property of the root window names, in its order."""
    return [int(w, 16) for w in re.findall(r"0x[0-9a-f]+", run("xprop", "-root", name).partition("#")[2])]


def in_front(window):
    """Active, shown, and above every other client."""
    return (root_windows("_NET_ACTIVE_WINDOW") == [window] and "_NET_WM_STATE_HIDDEN" not in net_wm_state(window)
            and root_windows("_NET_CLIENT_LIST_STACKING")[-1:] == [window])


def a_second_start_brings_the_first_copy_to_the_front(executable, sandbox):
    # Not kept on top, so that another window can cover it.
    sandbox.write_settings("[Options]\nOnTop=0\n[Screen]\nLeft=100\nTop=100\n")
    first = Runetab(executable, sandbox)
    window = first.window()
    wait_until("the first copy in front", lambda: in_front(window))
    cover = subprocess.Popen(["xterm", "-geometry", "100x40+0+0"], stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        for case in ("covered by another window", "minimised"):
            if case == "minimised":
                run("xdotool", "windowminimize", str(window))
                wait_until("the window minimised", lambda: "_NET_WM_STATE_HIDDEN" in net_wm_state(window))
            else:
                wait_until("the other window in front", lambda: not in_front(window) and
                           root_windows("_NET_ACTIVE_WINDOW") not in ([], [0], [window]))
            second = Runetab(executable, sandbox)
            check_equal(second.wait_exit(f"after its start, {case}", timeout=5), 0, f"exit code, {case}")
            wait_until(f"the first copy in front again, {case}", lambda: in_front(window), timeout=5)
            check_equal(first.window(), window, f"the first copy's window, {case}")
    finally:
        cover.kill()
        cover.wait()
    first.terminate()
    check_equal(first.wait_exit(), 0, "exit code of the first copy")


def anything_named_like_the_lock_keeps_it_out(executable, sandbox):
    os.mkdir(os.path.join(sandbox.runtime, "MyAppName"))
    program = Runetab(executable, sandbox)
    check_equal(program.wait_exit("after its start", timeout=5), 0, "exit code with a directory as the lock")
    check_equal(program.output(), "", "output")


def arguments_are_not_read(executable, sandbox):
    # Qt's own options would take the window off this display or load a style sheet.
    program = Runetab(executable, sandbox, arguments=["-platform", "offscreen", "-stylesheet", "/nonexistent.qss"])
    geometry = program.geometry()
    check_equal((geometry["width"], geometry["height"]), (155, 218), "window on this display, as without arguments")
    program.terminate()
    check_equal(program.wait_exit(), 0, "exit code after SIGTERM")
    check_equal(program.output(), "", "output")


def start_after_kill_9_passes_the_guard(executable, sandbox):
    crashed = Runetab(executable, sandbox)
    crashed.window()
    crashed.kill()
    program = Runetab(executable, sandbox)
    program.window()
    program.terminate()
    check_equal(program.wait_exit(), 0, "exit code of the new copy")


if __name__ == "__main__":
    main([
        first_start_opens_frameless_at_the_top_right,
        second_copy_ends_at_once_and_silently,
        a_second_start_brings_the_first_copy_to_the_front,
        anything_named_like_the_lock_keeps_it_out,
        arguments_are_not_read,
        start_after_kill_9_passes_the_guard,
    ])
