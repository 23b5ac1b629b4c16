#!/usr/bin/env python3
"""A Wayland-only session, on a headless compositor of its own, and displays the program cannot use: it runs on
Wayland and says once what the compositor decides there; nothing ends with a crash."""

import os
import subprocess

from e2e_support import Runetab, check, check_equal, main, wait_until

WAYLAND_NOTE = "runetab: on Wayland the compositor decides where the window goes and whether it stays on top"
NO_DISPLAY = "runetab: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)"
CANNOT_OPEN = "runetab: cannot open the window: no Qt platform could start"
# The shared object of the Wayland platform, and the folder of the plugins that Qt draws its own title bars with.
WAYLAND_PLATFORM = "libqwayland-generic"
DECORATION_PLUGINS = "/wayland-decoration-client/"


class Compositor:
    """A headless weston, listening in the sandbox's runtime directory."""

    def __init__(self, sandbox):
        self.socket = "wayland-runetab"
        env = dict(os.environ, XDG_RUNTIME_DIR=sandbox.runtime)
        env.pop("DISPLAY", None)
        self.log_path = os.path.join(sandbox.root, "weston.log")
        with open(self.log_path, "wb") as log:
            self.process = subprocess.Popen(
                ["weston", "--no-config", "--backend=headless-backend.so", f"--socket={self.socket}",
                 "--width=1024", "--height=768", "--idle-time=0"],
                env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
        path = os.path.join(sandbox.runtime, self.socket)

        def listening():
            check(self.process.poll() is None, f"weston ended: {self.log()}")
            return os.path.exists(path)
        wait_until("weston to listen", listening)

    def log(self):
        with open(self.log_path, encoding="utf-8", errors="replace") as log:
            return log.read()

    def stop(self):
        self.process.terminate()
        self.process.wait(10)


def mapped_libraries(pid):
    """The paths of the shared objects the process has mapped."""
    with open(f"/proc/{pid}/maps") as maps:
        return {line.split()[-1] for line in maps if ".so" in line}


def runs_on_wayland_and_saves_on_sigterm(executable, sandbox):
    compositor = Compositor(sandbox)
    try:
        # An empty DISPLAY is no X display.
        program = Runetab(executable, sandbox, {"DISPLAY": "", "WAYLAND_DISPLAY": compositor.socket,
                                                "QT_QPA_PLATFORM": None})
        program.wait_row_count(195)
        check(any(os.path.basename(path).startswith(WAYLAND_PLATFORM) for path in mapped_libraries(program.pid)),
              "not on Qt's Wayland platform")
        program.terminate()
        check_equal(program.wait_exit("after SIGTERM"), 0, "exit code")
        check_equal(program.output().splitlines(), [WAYLAND_NOTE], "what it says")
        # The place it believed it had, not whatever the compositor reports.
        screen = sandbox.read_settings()["Screen"]
        check_equal((screen["Left"], screen["Top"]), (str(1024 - 155), "0"), "saved place")
    finally:
        compositor.stop()


def qt_draws_the_caption_bar_on_weston(executable, sandbox):
    # Weston offers no server-side decorations; Qt draws a title bar only where it can (Qt 6.4 needs a buffer
    # integration for it, which a start without the GL stack leaves out), so a decoration plugin shows it did.
    compositor = Compositor(sandbox)
    try:
        sandbox.write_settings("[Options]\nMove=1\n")
        program = Runetab(executable, sandbox, {"DISPLAY": "", "WAYLAND_DISPLAY": compositor.socket,
                                                "QT_QPA_PLATFORM": None})
        program.wait_row_count(195)
        decorations = [path for path in mapped_libraries(program.pid) if DECORATION_PLUGINS in path]
        check(decorations, "no title bar: Qt loaded no decoration plugin")
        program.terminate()
        check_equal(program.wait_exit("after SIGTERM"), 0, "exit code")
    finally:
        compositor.stop()


def an_unusable_x_display_falls_back_to_wayland(executable, sandbox):
    compositor = Compositor(sandbox)
    try:
        program = Runetab(executable, sandbox, {"DISPLAY": ":9999", "WAYLAND_DISPLAY": compositor.socket,
                                                "QT_QPA_PLATFORM": None})
        wait_until("the window on Wayland", lambda: program.top_level())
        check(WAYLAND_NOTE in program.output().splitlines(), f"output: {program.output()!r}")
        program.terminate()
        check_equal(program.wait_exit("after SIGTERM"), 0, "exit code")
    finally:
        compositor.stop()


def displays_it_cannot_use_end_with_one_line(executable, sandbox):
    cases = [
        ("no display at all", {"DISPLAY": None}, NO_DISPLAY),
        ("an empty DISPLAY", {"DISPLAY": ""}, NO_DISPLAY),
        ("a compositor that is not there", {"DISPLAY": "", "WAYLAND_DISPLAY": "wayland-nobody"}, CANNOT_OPEN),
        ("an X server that is not there", {"DISPLAY": ":9999"}, CANNOT_OPEN),
    ]
    for what, env, line in cases:
        env = dict(env, QT_QPA_PLATFORM=None)
        env.setdefault("WAYLAND_DISPLAY", None)
        program = Runetab(executable, sandbox, env)
        # A crash would be a signal's negative code.
        check_equal(program.wait_exit(), 1, f"exit code with {what}")
        ours = [text for text in program.output().splitlines() if text.startswith("runetab:")]
        check(len(ours) == 1 and ours[0].startswith(line), f"with {what} it said {program.output()!r}")


if __name__ == "__main__":
    main([
        runs_on_wayland_and_saves_on_sigterm,
        qt_draws_the_caption_bar_on_weston,
        an_unusable_x_display_falls_back_to_wayland,
        displays_it_cannot_use_end_with_one_line,
    ])
