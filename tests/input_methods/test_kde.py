#!/usr/bin/env python3
"""The Alt + keypad entry through fcitx5 inside a headless KWin on Wayland, set up as the README says: fcitx5 chosen
as KWin's input method the way System Settings > Virtual Keyboard does it (kwinrc's [Wayland] InputMethod, then the
change announced), in a session with the variables Debian's im-config gives it with fcitx5 chosen. Native Wayland
GTK3 and Qt 6 fields, and xterm and a Qt xcb field through Xwayland, get the table of cases, Firefox and Chromium on
native Wayland every code; the README's restart (None, then Fcitx 5) keeps them typing, and so does its way back
after `fcitx5 -r`, which leaves the focused window without keys. IBus, with im-config's choice and its engine chosen
by `ibus engine`, types into the GTK3, Qt 6 and X11 programs.

With RUNETAB_FCITX5_ADDON_DIR named, the build's add-on and engines stand in for the packages'; without it the
installed packages are tested (debian/tests/desktop-sessions), im-config chosen by `im-config -n` as the README says
and the session's variables taken from its profile script, each session started after the install as a log-in."""

import os
import signal
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
sys.path.insert(0, os.path.join(HERE, "..", "desktops"))
from gi.repository import GLib  # noqa: E402

from browser_field import WaylandBrowserField  # noqa: E402
from desktop_session import Desktop  # noqa: E402
from e2e_support import RUNNING, main, wait_until  # noqa: E402
from gnome_shell import connect  # noqa: E402
from im_cases import (CASES, X, XtermField, alt, gtk_field, press_on, qt_field, ready_to_type,  # noqa: E402
                      run_cases, taps, type_every_code)

FCITX5_ADDONS = os.environ.get("RUNETAB_FCITX5_ADDON_DIR")
FCITX5_DATA = os.environ.get("RUNETAB_FCITX5_DATA_DIR")
IBUS_COMPONENTS = os.environ.get("RUNETAB_IBUS_COMPONENT_DIR")
INSTALLED = FCITX5_ADDONS is None
INSTALLED_FILES = ["/usr/share/fcitx5/addon/runetab.conf", "/usr/share/ibus/component/runetab.xml"]
SYSTEM_FCITX5_ADDONS = "/usr/lib/x86_64-linux-gnu/fcitx5"
FCITX5_ENTRY = "/usr/share/applications/org.fcitx.Fcitx5.desktop"
# What a Plasma session runs at the log-in for im-config: with IBus chosen, it starts ibus-daemon.
IM_LAUNCH_ENTRY = "/etc/xdg/autostart/im-launch.desktop"


class Session:
    """KWin with Xwayland, its session's variables those of im-config with the input method chosen."""

    def __init__(self, input_method="fcitx5"):
        self.fcitx5_env = {} if INSTALLED else {"FCITX_ADDON_DIRS": f"{FCITX5_ADDONS}:{SYSTEM_FCITX5_ADDONS}",
                                                "XDG_DATA_DIRS": f"{FCITX5_DATA}:/usr/share"}
        if INSTALLED:
            # "run im-config -n fcitx5 once and log out and in": its choice, read by the profile at the log-in.
            subprocess.run(["im-config", "-n", input_method], check=True, capture_output=True)
        choice = "profile" if INSTALLED else input_method
        self.desktop = Desktop("kde", x11=True, env=dict(self.fcitx5_env, IM_CONFIG_CHOICE=choice))
        RUNNING.append(self)
        self.env = dict(os.environ, **self.desktop.env)
        expected = {"fcitx5": "fcitx", "ibus": "ibus"}[input_method]
        if self.desktop.env.get("QT_IM_MODULE") != expected:
            raise AssertionError(f"the session's QT_IM_MODULE is {self.desktop.env.get('QT_IM_MODULE')!r} after "
                                 f"im-config chose {input_method}")

    def kill(self):
        self.desktop.stop()

    def fcitx5(self):
        """The pids of this session's fcitx5 processes."""
        needle = f"XDG_RUNTIME_DIR={self.desktop.env['XDG_RUNTIME_DIR']}".encode()
        pids = []
        for pid in self.desktop.left_over():
            try:
                with open(f"/proc/{pid}/cmdline", "rb") as cmdline, open(f"/proc/{pid}/environ", "rb") as environ:
                    if os.path.basename(cmdline.read().split(b"\0")[0]) == b"fcitx5" and needle in environ.read():
                        pids.append(pid)
            except OSError:
                pass
        return pids

    def choose_input_method(self, entry):
        """What Virtual Keyboard's Apply does: the choice into kwinrc, then KConfig's change notice, on which KWin
        stops the input method it ran and starts the chosen one."""
        with open(os.path.join(self.desktop.env["XDG_CONFIG_HOME"], "kwinrc"), "w") as kwinrc:
            kwinrc.write(f"[Wayland]\nInputMethod={entry}\n")
        bus = connect(self.desktop.env["DBUS_SESSION_BUS_ADDRESS"])
        bus.emit_signal(None, "/kwinrc", "org.kde.kconfig.notify", "ConfigChanged",
                        GLib.Variant("(a{saay})", ({"Wayland": [b"InputMethod"]},)))
        bus.flush_sync(None)
        bus.close_sync(None)

    def use_fcitx5(self):
        before = set(self.fcitx5())
        self.choose_input_method(FCITX5_ENTRY)
        wait_until("KWin to start fcitx5", lambda: set(self.fcitx5()) - before, timeout=30, interval=0.2)

    def restart_as_the_readme_says(self):
        """Virtual Keyboard: None, Apply, then Fcitx 5, Apply."""
        self.choose_input_method("")
        wait_until("KWin to end fcitx5", lambda: not self.fcitx5(), timeout=30, interval=0.2)
        self.use_fcitx5()

    def client_env(self, platform):
        env = dict(os.environ, **self.desktop.env)
        env.update(self.desktop.client_env(platform))
        # A program of the session: the Wayland name as the session gives it, by which fcitx5's modules find it.
        env["WAYLAND_DISPLAY"] = self.desktop.env["WAYLAND_DISPLAY"]
        return {name: value for name, value in env.items() if value is not None}

    def fields(self):
        wayland, x11 = self.client_env("wayland"), self.client_env("x11")
        yield "GTK3 on Wayland", lambda: gtk_field(dict(wayland, GDK_BACKEND="wayland"), "GTK field")
        yield "Qt 6 on Wayland", lambda: qt_field(dict(wayland, QT_QPA_PLATFORM="wayland"))
        yield "xterm", lambda: XtermField(x11)
        yield "Qt 6 on xcb", lambda: qt_field(x11)

    def shown(self, field):
        RUNNING.append(field)
        self.desktop.wait_window(field.title, field.process.pid, what=f"{field.title!r} focused",
                                 probe=lambda window: window["focus"])
        ready_to_type(field, self.press)
        return field

    def press(self, keys):
        press_on(self.desktop, keys)

    def browser(self, name):
        field = WaylandBrowserField(self.desktop, name, self.client_env("wayland"))
        RUNNING.append(field)
        ready_to_type(field, self.press, "130", "é")
        return field

    def start_ibus(self):
        """ibus-daemon as im-config's autostart entry starts it at the log-in (for the installed packages, that
        entry's own command), then its engine chosen as the README says."""
        env = self.client_env("x11")
        if INSTALLED:
            # It starts the daemon only where the session's variables are still im-config's own.
            env.update({name: self.desktop.env[name] for name in ("IM_CONFIG_PHASE", "CLUTTER_IM_MODULE")
                        if name in self.desktop.env})
            with open(IM_LAUNCH_ENTRY) as entry:
                command = ["sh", "-c", next(line for line in entry if line.startswith("Exec="))[5:].strip()]
        else:
            env["IBUS_COMPONENT_PATH"] = f"{IBUS_COMPONENTS}:/usr/share/ibus/component"
            command = ["ibus-daemon", "--xim", "--replace"]
        RUNNING.append(IBusDaemon(command, env, self.desktop))
        wait_until("ibus-daemon to list the engine",
                   lambda: "runetab " in subprocess.run(["ibus", "list-engine"], env=env, capture_output=True,
                                                        text=True).stdout, timeout=30, interval=0.3)
        # It chooses the engine, then exits 1 without a word: it cannot set the X keyboard map on Wayland.
        subprocess.run(["ibus", "engine", "runetab"], env=env, capture_output=True)
        wait_until("IBus to use Alt codes", lambda: subprocess.run(["ibus", "engine"], env=env, capture_output=True,
                                                                   text=True).stdout.strip() == "runetab")


class IBusDaemon:
    """A session's ibus-daemon --xim, and what it starts: they end with the test, which the session's stop does not
    know of (im-config's has the daemon leave on its own)."""

    def __init__(self, command, env, desktop):
        self.desktop = desktop
        self.process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, start_new_session=True)

    def kill(self):
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGKILL)
        self.process.wait()
        for pid in self.desktop.left_over():
            try:
                with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
                    if os.path.basename(cmdline.read().split(b"\0")[0]).startswith((b"ibus", b"runetab-ibus")):
                        os.kill(pid, signal.SIGKILL)
            except OSError:
                pass


def type_the_table_in_every_program(session):
    for name, open_field in session.fields():
        field = session.shown(open_field())
        try:
            # xterm has no menu, and takes Alt with a key as Escape and the key.
            run_cases(field, session.press, CASES, menu=name != "xterm")
        except AssertionError as failure:
            raise AssertionError(f"{name}: {failure}") from None
        field.close()


def every_program_types_the_table(executable, sandbox):
    session = Session()
    session.use_fcitx5()
    type_the_table_in_every_program(session)


def browsers_on_wayland_type_every_code(executable, sandbox):
    """Firefox through the GTK module im-config's GTK_IM_MODULE names, Chromium through the desktop's text input."""
    session = Session()
    session.use_fcitx5()
    for name in ("Firefox", "Chromium"):
        field = session.browser(name)
        try:
            type_every_code(field, session.press)
        except AssertionError as failure:
            raise AssertionError(f"{name}: {failure}") from None
        field.close()


def ibus_types_where_im_config_points_programs(executable, sandbox):
    """IBus on KDE, as the README says: im-config's choice, then the engine chosen with `ibus engine`."""
    session = Session("ibus")
    session.start_ibus()
    type_the_table_in_every_program(session)


def the_readme_restart_keeps_the_keys(executable, sandbox):
    """fcitx5 -r on Wayland leaves the focused window without keys until the README's way back."""
    session = Session()
    session.use_fcitx5()
    # Through the desktop's text input, as Chromium and GTK without im-config's variable have it.
    env = dict(session.client_env("wayland"), GDK_BACKEND="wayland")
    env.pop("GTK_IM_MODULE")
    field = session.shown(gtk_field(env, "GTK field"))
    session.restart_as_the_readme_says()
    ready_to_type(field, session.press, "130", "é")
    subprocess.run(["fcitx5", "-r", "-d"], env=dict(session.env, **session.fcitx5_env),
                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    wait_until("fcitx5 -r to take over", lambda: len(session.fcitx5()) == 1, timeout=30, interval=0.2)
    before = field.text
    session.press(taps(X) + alt("130"))
    field.settle(1.0)
    if field.text != before:
        raise AssertionError(f"after fcitx5 -r the field still got {field.text[len(before):]!r}: KWin now keeps the "
                             "keys coming, and the README's warning against it can go")
    subprocess.run(["fcitx5-remote", "-e"], env=session.env, capture_output=True)
    wait_until("fcitx5-remote -e to end fcitx5", lambda: not session.fcitx5(), timeout=30, interval=0.2)
    session.restart_as_the_readme_says()
    ready_to_type(field, session.press, "130", "é")


if __name__ == "__main__":
    if INSTALLED:
        for path in INSTALLED_FILES:
            if not os.path.isfile(path):
                sys.exit(f"no RUNETAB_FCITX5_ADDON_DIR, and no {path}: the packages are not installed")
    else:
        for name, value in [("RUNETAB_FCITX5_ADDON_DIR", FCITX5_ADDONS), ("RUNETAB_FCITX5_DATA_DIR", FCITX5_DATA),
                            ("RUNETAB_IBUS_COMPONENT_DIR", IBUS_COMPONENTS)]:
            if not os.path.isdir(value or ""):
                sys.exit(f"{name} names no folder")
    if not os.access(os.environ.get("RUNETAB_ALT_ENTRY_TARGET", ""), os.X_OK):
        sys.exit("RUNETAB_ALT_ENTRY_TARGET names no program")
    main([every_program_types_the_table, browsers_on_wayland_type_every_code,
          ibus_types_where_im_config_points_programs, the_readme_restart_keeps_the_keys])
