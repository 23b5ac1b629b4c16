#!/usr/bin/env python3
"""Two monitors side by side on one wide screen (openbox on an Xvfb of its own, split with RandR monitors), and
stored places that a changed screen leaves without the menus in reach: the window opens on the primary monitor,
keeps a stored place on either, centres its boxes on the monitor it is on, and does not come back as a sliver."""

import os
import subprocess

from e2e_support import Runetab, center, check, check_equal, click, main, visible_windows, wait_until, window_info

HERE = os.path.dirname(os.path.abspath(__file__))
LEFT = (0, 0, 1024, 768)
RIGHT = (1024, 0, 1024, 768)
WIDTH = 155  # without a caption bar


class WideScreen:
    """Xvfb 2048 by 768 and openbox, its DISPLAY put in this process's environment while it runs."""

    def __init__(self):
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "2048x768x24", "-dpi", "96",
                                      "-nolisten", "tcp", "-noreset"], pass_fds=[write],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as number:
            self.display = ":" + number.readline().strip()
        self.previous = os.environ.get("DISPLAY")
        os.environ["DISPLAY"] = self.display
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until("openbox", lambda: subprocess.run(["wmctrl", "-m"], capture_output=True).returncode == 0)
        self.monitors = None

    def use(self, monitors, primary):
        """The monitors, each (x, y, width, height), one of them primary; the program takes them as it starts."""
        self.unsplit()
        monitor_args = [",".join(str(v) for v in (*bounds, int(bounds == primary))) for bounds in monitors]
        self.monitors = subprocess.Popen(["/usr/bin/python3", os.path.join(HERE, "x_monitors.py"), *monitor_args],
                                         stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        check_equal(self.monitors.stdout.readline().strip(), "ready", "the monitors set")

    def unsplit(self):
        if self.monitors:
            self.monitors.stdin.close()
            self.monitors.wait(10)
            self.monitors = None

    def stop(self):
        self.unsplit()
        for process in (self.wm, self.xvfb):
            process.terminate()
            process.wait(10)
        if self.previous is None:
            os.environ.pop("DISPLAY", None)
        else:
            os.environ["DISPLAY"] = self.previous


SCREEN = None


def settings(left, top):
    return f"[Screen]\nLeft={left}\nTop={top}\n"


def frame_corner(program):
    geometry = program.geometry()
    return (geometry["frame_x"], geometry["frame_y"])


def opens_at_the_top_right_of_the_primary_monitor(executable, sandbox):
    for primary in (RIGHT, LEFT):
        SCREEN.use([LEFT, RIGHT], primary)
        program = Runetab(executable, sandbox)
        expected = (primary[0] + primary[2] - WIDTH, 0)
        wait_until(f"the window at {expected}", lambda: frame_corner(program) == expected)
        program.terminate()
        check_equal(program.wait_exit("after SIGTERM"), 0, "exit code")
        os.remove(sandbox.settings)


def keeps_a_stored_place_on_either_monitor(executable, sandbox):
    for primary in (LEFT, RIGHT):
        for place in ((1500, 100), (100, 300)):
            SCREEN.use([LEFT, RIGHT], primary)
            sandbox.write_settings(settings(*place))
            program = Runetab(executable, sandbox)
            wait_until(f"the window at {place} (primary {primary})", lambda: frame_corner(program) == place)
            program.terminate()
            check_equal(program.wait_exit("after SIGTERM"), 0, "exit code")
            screen = sandbox.read_settings()["Screen"]
            check_equal((int(screen["Left"]), int(screen["Top"])), place, "the place saved again")


def centres_the_about_box_on_the_monitor_of_the_window(executable, sandbox):
    SCREEN.use([LEFT, RIGHT], LEFT)
    sandbox.write_settings(settings(1500, 100))
    program = Runetab(executable, sandbox)
    wait_until("the window on the right monitor", lambda: frame_corner(program) == (1500, 100))
    click(*center(program.menu_bar_item("Info...")))
    box = wait_until("the About box", lambda: (visible_windows(program.pid, "Information") or [None])[0])

    def middle():
        info = window_info(box)
        return info["x"] + info["width"] // 2
    # Centred again once framed: the first place may be the one before the frame.
    wait_until("the About box's middle on the right monitor", lambda: abs(middle() - (RIGHT[0] + RIGHT[2] // 2)) <= 8)


def places_that_leave_the_menus_out_of_reach_are_none(executable, sandbox):
    # After the screen shrank to one monitor: what the window manager left, and what a hand may have written.
    SCREEN.use([LEFT], LEFT)
    for place in ((1009, 0), (1020, 0), (-150, 0), (100, 760), (1500, 100)):
        sandbox.write_settings(settings(*place))
        program = Runetab(executable, sandbox)
        wait_until(f"the window at the top right instead of {place}", lambda: frame_corner(program) == (1024 - WIDTH, 0))
        program.terminate()
        check_equal(program.wait_exit("after SIGTERM"), 0, "exit code")


if __name__ == "__main__":
    SCREEN = WideScreen()
    try:
        main([
            opens_at_the_top_right_of_the_primary_monitor,
            keeps_a_stored_place_on_either_monitor,
            centres_the_about_box_on_the_monitor_of_the_window,
            places_that_leave_the_menus_out_of_reach_are_none,
        ])
    finally:
        SCREEN.stop()
