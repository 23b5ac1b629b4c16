#!/usr/bin/env python3
"""Every way out from outside ends with exit code 0 and the settings saved from what the program last knew: the X
display lost under it (the server killed or ended, the program's connection killed as xkill does), the Wayland compositor
ending, and signals at the very start and while the program ends. Each case runs on an X server of its own, so
that it can be killed; the loops run the program 20 times, which also shows no crash on either thread under the
sanitizers (the Alt + keypad entry runs on a thread of its own)."""

import contextlib
import os
import signal
import subprocess
import time

from e2e_support import Runetab, check, check_equal, main, wait_until
from test_wayland import Compositor

# Every key away from its default, so that a save of defaults would show.
STORED = """[Options]
Stamp=0
All=0
Move=1
OnTop=0
Language=1
[Screen]
Hide=155
Left=100
Top=50
"""
RUNS = 20
QUIT_SIGNALS = (signal.SIGTERM, signal.SIGINT, signal.SIGHUP)
SANITIZER_REPORTS = ("AddressSanitizer", "ThreadSanitizer", "LeakSanitizer", "runtime error:")


class PrivateX:
    """An Xvfb of its own, on a display number it picks itself."""

    def __init__(self, sandbox):
        read, write = os.pipe()
        with open(os.path.join(sandbox.root, "xvfb.log"), "ab") as log:
            self.process = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"],
                pass_fds=(write,), stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
        os.close(write)
        with os.fdopen(read) as numbers:
            number = numbers.readline().strip()
        check(number.isdigit(), "Xvfb gave no display number")
        self.display = f":{number}"
        self.env = dict(os.environ, DISPLAY=self.display)

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, check=True, capture_output=True, text=True,
                              timeout=10).stdout

    def kill(self):
        self.process.kill()
        self.process.wait(10)

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(10)


def start_on(x, executable, sandbox):
    sandbox.write_settings(STORED)
    # No accessibility bus on this display: the program alone.
    return Runetab(executable, sandbox, {"DISPLAY": x.display, "WAYLAND_DISPLAY": None,
                                         "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": None})


def shown_window(x, program):
    def probe():
        check(program.running(), f"runetab ended: {program.output()!r}")
        found = x.xdotool("search", "--onlyvisible", "--pid", str(program.pid), "--name", "ASCII Runetab").split()
        return found[0] if len(found) == 1 else None
    return wait_until("the window", probe, timeout=30)


def check_saved(program, sandbox, place, what):
    output = program.output()
    check(not any(report in output for report in SANITIZER_REPORTS), f"{what}: a sanitizer's report: {output}")
    saved = sandbox.read_settings()
    check_equal(saved["Options"], {"Stamp": "0", "All": "0", "Move": "1", "OnTop": "0", "Language": "1"},
                f"{what}: the options saved")
    check_equal(saved["Screen"], {"Hide": "155", "Left": str(place[0]), "Top": str(place[1])},
                f"{what}: the place it last knew and the height saved")


def the_x_display_lost_saves_and_exits_0(executable, sandbox):
    for run in range(RUNS):
        how = ("the X server killed", "the X server ended", "the connection killed")[run % 3]
        what = f"run {run + 1}, {how}"
        x = PrivateX(sandbox)
        try:
            program = start_on(x, executable, sandbox)
            window = shown_window(x, program)
            place = (300 + run, 200 + run)

            # Moved again until it stays: the window may still be taking its first place.
            def moved():
                x.xdotool("windowmove", window, *map(str, place))
                time.sleep(0.1)
                return f"Position: {place[0]},{place[1]}" in x.xdotool("getwindowgeometry", window)
            wait_until(f"{what}: the window moved", moved)
            # The program hears of the move after the server has made it, and takes it as the user's once the
            # window has settled (TForm::SettleMs after the last move).
            time.sleep(1.5)
            if how == "the X server killed":
                x.kill()
            elif how == "the X server ended":
                # As at logout: the server closes its clients' connections, maybe while the program writes.
                x.stop()
            else:
                x.xdotool("windowkill", window)
            check_equal(program.wait_exit(f"after {how}", timeout=30), 0, f"{what}: exit code")
            check_saved(program, sandbox, place, what)
        finally:
            program.kill()
            x.stop()


def a_broken_pipe_does_not_end_the_program(executable, sandbox):
    """A write to the X server's closed connection raises SIGPIPE, now and then before the program reads that the
    connection is gone; the write must fail instead, and the loss of the display then saves as ever."""
    x = PrivateX(sandbox)
    try:
        program = start_on(x, executable, sandbox)
        shown_window(x, program)
        os.kill(program.pid, signal.SIGPIPE)
        time.sleep(0.5)
        check(program.running(), f"SIGPIPE ended the program: {program.output()!r}")
        shown_window(x, program)
        x.kill()
        check_equal(program.wait_exit("after the X server was killed", timeout=30), 0, "exit code")
        check_equal(sandbox.read_settings()["Options"],
                    {"Stamp": "0", "All": "0", "Move": "1", "OnTop": "0", "Language": "1"}, "the options saved")
    finally:
        program.kill()
        x.stop()


def the_wayland_compositor_ending_saves_and_exits_0(executable, sandbox):
    for run in range(3):
        compositor = Compositor(sandbox)
        sandbox.write_settings(STORED)
        program = Runetab(executable, sandbox, {"DISPLAY": "", "WAYLAND_DISPLAY": compositor.socket,
                                                "QT_QPA_PLATFORM": None, "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": None})
        try:
            wait_until("the window on Wayland", lambda: program.running() and "Wayland" in program.output(), 30)
            time.sleep(0.5)
            compositor.process.kill()
            compositor.process.wait(10)
            # A killed weston leaves its socket, which the next run's would seem to listen on before it does.
            for left in (compositor.socket, compositor.socket + ".lock"):
                with contextlib.suppress(FileNotFoundError):
                    os.remove(os.path.join(sandbox.runtime, left))
            check_equal(program.wait_exit("after the compositor ended", timeout=30), 0, f"run {run + 1}: exit code")
            # On Wayland the program never moves the window, so the place is the stored one.
            check_saved(program, sandbox, (100, 50), f"run {run + 1}")
        finally:
            program.kill()


def caught_signals(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("SigCgt:"):
                return int(line.split()[1], 16)
    return 0


def a_signal_at_the_very_start_saves_and_exits_0(executable, sandbox):
    x = PrivateX(sandbox)
    try:
        for run in range(RUNS):
            sent = QUIT_SIGNALS[run % len(QUIT_SIGNALS)]
            # Half the runs send it the moment the program catches it, before Qt has started; the other half
            # before the program ran a line of its own, blocked, so that it waits for the program to take it.
            early = run % 2 == 1
            what = f"run {run + 1}, {sent.name}, {'before the program catches it' if early else 'once caught'}"
            sandbox.write_settings(STORED)
            program = Runetab(executable, sandbox, {"DISPLAY": x.display, "WAYLAND_DISPLAY": None,
                                                    "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": None},
                              blocked_signals=(sent,) if early else ())
            if not early:
                wait_until(f"{what}: the signal caught", lambda: caught_signals(program.pid) & (1 << (sent - 1)),
                           timeout=30, interval=0.0005)
            os.kill(program.pid, sent)
            check_equal(program.wait_exit(f"after {sent.name}", timeout=30), 0, f"{what}: exit code")
            check_saved(program, sandbox, (100, 50), what)
    finally:
        x.stop()


def signals_while_it_ends_change_nothing(executable, sandbox):
    x = PrivateX(sandbox)
    try:
        for run in range(RUNS):
            what = f"run {run + 1}"
            program = start_on(x, executable, sandbox)
            shown_window(x, program)
            # A storm: the first signal ends the program, the others reach it while it ends.
            sent = 0
            deadline = time.monotonic() + 30
            while program.running() and time.monotonic() < deadline:
                try:
                    os.kill(program.pid, QUIT_SIGNALS[sent % len(QUIT_SIGNALS)])
                except ProcessLookupError:
                    break
                sent += 1
                time.sleep(0.0002)
            check_equal(program.wait_exit("after the storm", timeout=30), 0, f"{what}: exit code after {sent} signals")
            check_saved(program, sandbox, (100, 50), what)
    finally:
        x.stop()


if __name__ == "__main__":
    main([
        the_x_display_lost_saves_and_exits_0,
        a_broken_pipe_does_not_end_the_program,
        the_wayland_compositor_ending_saves_and_exits_0,
        a_signal_at_the_very_start_saves_and_exits_0,
        signals_while_it_ends_change_nothing,
    ])
