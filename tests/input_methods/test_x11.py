#!/usr/bin/env python3
"""The Alt + keypad entry through the desktop's input method on X11: ibus-daemon with the engine and fcitx5 with the
module, each typing the table of cases into a GTK3 and a Qt 6 field of another program, then with a German layout.
With runetab open as well, its own grab takes the keys first and nothing is typed twice."""

import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from e2e_support import RUNNING, Runetab, main, run, wait_until  # noqa: E402
from im_cases import (CAPS_LOCK, ESCAPE, GERMAN_CASE, HOLD_SECONDS, NUM_LOCK, alt, gtk_field, qt_field,  # noqa: E402
                      ready_to_type, run_cases, taps)

IBUS_COMPONENTS = os.environ.get("RUNETAB_IBUS_COMPONENT_DIR", "")
FCITX5_ADDONS = os.environ.get("RUNETAB_FCITX5_ADDON_DIR", "")
FCITX5_DATA = os.environ.get("RUNETAB_FCITX5_DATA_DIR", "")
SYSTEM_FCITX5_ADDONS = "/usr/lib/x86_64-linux-gnu/fcitx5"


def press(keys):
    """The keys as a keyboard sends them, through XTEST: X key codes are the evdev codes plus 8."""
    words = {"down": "keydown", "up": "keyup", "tap": "key"}
    # xdotool takes a number for a key code, but for 0 to 9, which are the digits' keysyms.
    names = {ESCAPE: "Escape"}
    held = ["sleep", str(HOLD_SECONDS)]
    run("xdotool", *[word for kind, code in keys for word in
                     ((words[kind], names.get(code, str(code + 8))) if kind != "hold" else
                      ("keydown", str(code + 8), *held, "keyup", str(code + 8)))])


def locks_on():
    """The lock modifiers that are on: xset q's "Caps Lock:   off    01: Num Lock:    on ..."."""
    return set(re.findall(r"(Caps Lock|Num Lock): +on", run("xset", "q")))


def locks_off():
    """The table starts with Num Lock and Caps Lock off, whatever an earlier test on this display left."""
    for lock in locks_on():
        press(taps({"Caps Lock": CAPS_LOCK, "Num Lock": NUM_LOCK}[lock]))
    wait_until("Num Lock and Caps Lock off", lambda: not locks_on())


def focus(field, method):
    window = wait_until(f"the window of {field.title!r}", lambda: run(
        "xdotool", "search", "--onlyvisible", "--pid", str(field.process.pid), "--name", f"^{field.title}$").split()[0])
    run("xdotool", "windowactivate", "--sync", window)
    wait_until(f"{field.title!r} to have the focus", lambda: run("xdotool", "getwindowfocus").strip() == window)
    method.focused()
    locks_off()
    ready_to_type(field, press)


class Process:
    """A daemon of the test's own, ended by pid with what it started."""

    def __init__(self, command, env, log):
        # Each case starts from the US layout, whatever an earlier test on this display left.
        run("setxkbmap", "us")
        self.log = log
        with open(log, "w") as out:
            self.process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=out,
                                            stderr=subprocess.STDOUT, start_new_session=True)
        RUNNING.append(self)

    def running(self):
        return self.process.poll() is None

    def kill(self):
        if self.running():
            self.process.terminate()
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


class IBus(Process):
    """ibus-daemon on a socket of its own that knows only the engines' component."""

    def __init__(self, sandbox):
        self.address = f"unix:path={sandbox.root}/ibus-socket"
        self.env = dict(os.environ, IBUS_COMPONENT_PATH=IBUS_COMPONENTS, IBUS_ADDRESS=self.address)
        super().__init__(["ibus-daemon", "--panel=disable", "--config=disable", f"--address={self.address}"],
                         self.env, os.path.join(sandbox.root, "ibus-daemon.log"))
        # Up before any field starts: Qt's IBus plugin looks for the daemon once, when the program starts.
        wait_until("ibus-daemon to list the engines", lambda: "runetab" in subprocess.run(
            ["ibus", "list-engine"], env=self.env, capture_output=True, text=True).stdout, timeout=30, interval=0.2)

    def focused(self):
        """Selects the engine that keeps the layout in use, as a user does, once a field has the focus: the daemon
        takes a choice of engine only for a focused input context."""
        wait_until("ibus-daemon to select the engine", lambda: self.select("runetab"), timeout=30, interval=0.2)

    def select(self, engine):
        # Its answer is no guide: at times it says it failed and the engine is selected all the same.
        subprocess.run(["ibus", "engine", engine], env=self.env, capture_output=True)
        return subprocess.run(["ibus", "engine"], env=self.env, capture_output=True, text=True).stdout.strip() == engine

    def client_env(self, toolkit_env):
        return dict(toolkit_env, GTK_IM_MODULE="ibus", QT_IM_MODULE="ibus", IBUS_ADDRESS=self.address)


FCITX5_PROFILE = """[Groups/0]
Name=Default
Default Layout={layout}
DefaultIM=keyboard-{layout}

[Groups/0/Items/0]
Name=keyboard-{layout}
Layout=

[GroupOrder]
0=Default
"""


class Fcitx5(Process):
    """fcitx5 with its keyboard input method of the layout, its X11 and D-Bus front ends and the module."""

    def __init__(self, sandbox, layout="us"):
        self.layout = layout
        config = os.path.join(sandbox.root, f"fcitx5-{layout}")
        os.makedirs(os.path.join(config, "fcitx5"), exist_ok=True)
        with open(os.path.join(config, "fcitx5", "profile"), "w") as profile:
            profile.write(FCITX5_PROFILE.format(layout=layout))
        self.env = dict(os.environ, XDG_CONFIG_HOME=config, FCITX_ADDON_DIRS=f"{FCITX5_ADDONS}:{SYSTEM_FCITX5_ADDONS}",
                        XDG_DATA_DIRS=f"{FCITX5_DATA}:/usr/share")
        super().__init__(["fcitx5", "--disable=all", "--enable=keyboard,xcb,dbus,dbusfrontend,runetab"], self.env,
                         os.path.join(sandbox.root, f"fcitx5-{layout}.log"))
        # Asked whether the name has an owner, not pinged: a call to the name would start the system's fcitx5.
        wait_until("fcitx5 to take clients on the session bus", lambda: "boolean true" in subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
             "org.freedesktop.DBus.NameHasOwner", "string:org.fcitx.Fcitx5"], capture_output=True, text=True).stdout,
            timeout=30, interval=0.2)
        with open(self.log) as log:
            if "Loaded addon runetab" not in log.read():
                raise AssertionError("fcitx5 did not load the module")

    def focused(self):
        """Waits for the field's input context to reach fcitx5: until then the field types without it."""
        wait_until("fcitx5 to have the field's input context", lambda: subprocess.run(
            ["fcitx5-remote", "-n"], env=self.env, capture_output=True, text=True).stdout.strip() ==
            f"keyboard-{self.layout}", timeout=30, interval=0.1)

    def client_env(self, toolkit_env):
        return dict(toolkit_env, GTK_IM_MODULE="fcitx", QT_IM_MODULE="fcitx", XMODIFIERS="@im=fcitx")


GTK_ON_X11 = dict(os.environ, GDK_BACKEND="x11")
QT_ON_X11 = dict(os.environ, QT_QPA_PLATFORM="xcb")


def fields(method):
    """The GTK3 field and the Qt 6 field, each through the input method."""
    yield gtk_field(method.client_env(GTK_ON_X11), "GTK field")
    yield qt_field(method.client_env(QT_ON_X11))


def type_the_table(method):
    for field in fields(method):
        RUNNING.append(field)
        focus(field, method)
        run_cases(field, press)
        field.close()


def ibus_types_the_table(executable, sandbox):
    type_the_table(IBus(sandbox))


def fcitx5_types_the_table(executable, sandbox):
    type_the_table(Fcitx5(sandbox))


def ibus_keeps_a_german_layout(executable, sandbox):
    method = IBus(sandbox)
    run("setxkbmap", "de")
    try:
        for field in fields(method):
            RUNNING.append(field)
            focus(field, method)
            run_cases(field, press, [GERMAN_CASE], menu=False)
            field.close()
    finally:
        run("setxkbmap", "us")


def fcitx5_keeps_a_german_layout(executable, sandbox):
    method = Fcitx5(sandbox, "de")
    try:
        for field in fields(method):
            RUNNING.append(field)
            focus(field, method)
            run_cases(field, press, [GERMAN_CASE], menu=False)
            field.close()
    finally:
        method.kill()
        run("setxkbmap", "us")


def runetab_and_ibus_type_once(executable, sandbox):
    method = IBus(sandbox)
    program = Runetab(executable, sandbox)
    program.window()
    time.sleep(0.5)
    field = qt_field(method.client_env(QT_ON_X11))
    RUNNING.append(field)
    focus(field, method)
    for code, character in [("130", "é"), ("0128", "€")]:
        expected = field.text + character
        press(alt(code))
        field.wait_for(lambda: field.text == expected, f"Alt {code} once")
    field.settle()
    if field.text != "Aé€":
        raise AssertionError(f"text {field.text!r}: after the A of the warm-up, each character once expected")


if __name__ == "__main__":
    for name, value in [("RUNETAB_IBUS_COMPONENT_DIR", IBUS_COMPONENTS), ("RUNETAB_FCITX5_ADDON_DIR", FCITX5_ADDONS),
                        ("RUNETAB_FCITX5_DATA_DIR", FCITX5_DATA)]:
        if not os.path.isdir(value):
            sys.exit(f"{name} names no folder")
    main([
        ibus_types_the_table,
        fcitx5_types_the_table,
        ibus_keeps_a_german_layout,
        fcitx5_keeps_a_german_layout,
        runetab_and_ibus_type_once,
    ])
