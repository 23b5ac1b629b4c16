#!/usr/bin/env python3
"""The Alt + keypad entry inside a headless GNOME Shell on Wayland: the shell's own ibus-daemon finds the engines'
component, the engine is the session's input source as a user selects it in Settings, and keys come through
org.gnome.Mutter.RemoteDesktop as from a keyboard. A native Wayland GTK3 field and a native Wayland Qt 6 one (which
reaches IBus with QT_IM_MODULE=ibus) get the table of cases, Firefox and Chromium on native Wayland the codes of
plain ASCII characters; with the German layout's engine as the only source, the German layout is kept."""

import json
import os
import signal
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
sys.path.insert(0, os.path.join(HERE, "..", "desktops"))
from desktop_session import Desktop  # noqa: E402
from e2e_support import RUNNING, main, wait_until  # noqa: E402
from browser_field import WaylandBrowserField  # noqa: E402
from im_cases import (GERMAN_CASE, XtermField, alt, gtk_field, press_on, qt_field, ready_to_type,  # noqa: E402
                      run_cases, type_every_code)

# The build's engines; with none named, the installed package's, as after the README's `apt install runetab-ibus`.
IBUS_COMPONENTS = os.environ.get("RUNETAB_IBUS_COMPONENT_DIR")
INSTALLED_COMPONENT = "/usr/share/ibus/component/runetab.xml"
# The shell's input sources, as its keyboard indicator holds them (GNOME Shell 45 and later have no imports.ui).
INPUT_SOURCES_JS = "Main.panel.statusArea.keyboard._inputSourceManager"
CURRENT_SOURCE_JS = f"{INPUT_SOURCES_JS}.currentSource?.id ?? null"
SUPER, SPACE = 125, 57
# The shell's input method lets every key release that IBus let go reach the field this much later: the character
# then comes before Alt's release, as under load it can.
RELEASE_LATE_S = 0.2
RELEASES_LATE_JS = f"""(() => {{
    const im = Main.inputMethod, {{Clutter, GLib}} = imports.gi, notify = im.notify_key_event.bind(im);
    im.notify_key_event = (event, taken) => {{
        if (taken || event.type() !== Clutter.EventType.KEY_RELEASE) return notify(event, taken);
        GLib.timeout_add(GLib.PRIORITY_DEFAULT, {int(RELEASE_LATE_S * 1000)}, () => {{
            notify(event, taken);
            return GLib.SOURCE_REMOVE;
        }});
    }};
    return true;
}})()"""
# The engines' watch chooses the engine again only for a process that ran this long (engine_watch.cpp).
WATCHED_AFTER_S = 3.5


class Session:
    """GNOME Shell on Wayland only, whose ibus-daemon knows the engines of the build."""

    def __init__(self, x11=False):
        # A session started after the install, as the README's log-in: its ibus-daemon reads the components anew.
        env = {"IBUS_COMPONENT_PATH": f"{IBUS_COMPONENTS}:/usr/share/ibus/component"} if IBUS_COMPONENTS else {}
        self.desktop = Desktop("gnome", x11=x11, env=env)
        RUNNING.append(self)

    def kill(self):
        self.desktop.stop()

    def use_source(self, engine, others=()):
        """Makes the engine the session's first input source, as Settings does, with the others after it, and waits
        until the shell uses it: the shell keeps an IBus source out until its daemon has come up and listed it."""
        env = dict(os.environ, **self.desktop.env)
        sources = ", ".join(f"('{kind}', '{name}')" for kind, name in [("ibus", engine), *others])
        subprocess.run(["gsettings", "set", "org.gnome.desktop.input-sources", "sources", f"[{sources}]"],
                       env=env, check=True)
        wait_until(f"GNOME Shell to use {engine}", lambda: self.desktop.control.eval(CURRENT_SOURCE_JS) == engine,
                   timeout=60, interval=0.2)

    def field(self, title):
        env = dict(os.environ, GDK_BACKEND="wayland")
        env.update(self.desktop.client_env("wayland"))
        env = {name: value for name, value in env.items() if value is not None}
        env.pop("GTK_IM_MODULE", None)
        return self._shown(gtk_field(env, title))

    def qt_field(self, platform="wayland"):
        # As a program of the session, with its QT_IM_MODULE=ibus: Qt's IBus plugin finds the daemon by HOME and the
        # name in WAYLAND_DISPLAY.
        env = dict(os.environ, **self.desktop.env, QT_QPA_PLATFORM="xcb" if platform == "x11" else "wayland")
        if platform != "x11":
            env.pop("DISPLAY", None)
        return self._shown(qt_field(env), platform)

    def xterm(self):
        return self._shown(XtermField(dict(os.environ, **self.desktop.env)), "x11")

    def engine_processes(self, serving=False):
        """The session's runetab-ibus processes; with serving, only the engines' own, not their watch (its child)."""
        pids = []
        for pid in self.desktop.left_over():
            try:
                with open(f"/proc/{pid}/cmdline", "rb") as cmdline, open(f"/proc/{pid}/stat") as stat:
                    parent = int(stat.read().rpartition(")")[2].split()[1])
                    if os.path.basename(cmdline.read().split(b"\0")[0]) == b"runetab-ibus":
                        pids.append((pid, parent))
            except OSError:
                pass
        return [pid for pid, parent in pids if not serving or parent not in {p for p, _ in pids}]

    @staticmethod
    def engine_age(pid):
        with open(f"/proc/{pid}/stat") as stat:
            started = int(stat.read().rpartition(")")[2].split()[19]) / os.sysconf("SC_CLK_TCK")
        with open("/proc/uptime") as uptime:
            return float(uptime.read().split()[0]) - started

    def browser(self, name):
        env = dict(os.environ, XDG_RUNTIME_DIR=self.desktop.env["XDG_RUNTIME_DIR"])
        env.update(self.desktop.client_env("wayland"))
        env = {name: value for name, value in env.items() if value is not None}
        env.pop("GTK_IM_MODULE", None)
        field = WaylandBrowserField(self.desktop, name, env)
        RUNNING.append(field)
        ready_to_type(field, self.press, "130", "é")
        return field

    def _shown(self, field, platform="wayland"):
        RUNNING.append(field)
        self.desktop.wait_window(field.title, field.process.pid, what=f"{field.title!r} focused on {platform}",
                                 probe=lambda window: window["client"] == platform and window["focus"])
        ready_to_type(field, self.press)
        return field

    def press(self, keys):
        press_on(self.desktop, keys)


def wayland_fields_type_the_table(executable, sandbox):
    session = Session()
    session.use_source("runetab")
    for open_field in (lambda: session.field("GTK field on Wayland"), session.qt_field):
        field = open_field()
        run_cases(field, session.press)
        field.close()


def browsers_on_wayland_type_every_code(executable, sandbox):
    """Firefox on Wayland took a lone ASCII character as a key press with Alt still held: Alt+A, nothing typed."""
    session = Session()
    session.use_source("runetab")
    for name in ("Firefox", "Chromium"):
        field = session.browser(name)
        type_every_code(field, session.press)
        field.close()


def firefox_types_a_character_that_comes_before_alt_is_up(executable, sandbox):
    """The shell may hand Firefox the character before the Alt release it lets go, which under load it does: the
    character is still typed, not taken as Alt and a key."""
    session = Session()
    session.use_source("runetab")
    field = session.browser("Firefox")
    session.desktop.control.eval(RELEASES_LATE_JS)
    for code, character in [("65", "A"), ("33", "!"), ("130", "é")]:
        before = field.text
        session.press(alt(code))
        field.wait_for(lambda: field.text == before + character, f"Alt {code} with the release late", timeout=3)
        time.sleep(RELEASE_LATE_S + 0.2)
    field.close()


def x11_programs_type_through_xwayland(executable, sandbox):
    """With the variables GNOME's session gives its programs, xterm (XIM) and a Qt xcb program reach IBus."""
    session = Session(x11=True)
    session.use_source("runetab")
    for open_field, menu in ((session.xterm, False), (lambda: session.qt_field("x11"), True)):
        field = open_field()
        run_cases(field, session.press, menu=menu)
        field.close()


def a_killed_engine_comes_back(executable, sandbox):
    """IBus binds an engine to the source only when the source is chosen: the engines' watch chooses it again once
    their process is killed. With the watch killed too, Super+Space twice brings it back, as the README says."""
    session = Session()
    session.use_source("runetab", [("xkb", "us")])
    field = session.field("GTK field on Wayland")
    served = session.engine_processes(serving=True)
    if len(served) != 1 or len(session.engine_processes()) != 2:
        raise AssertionError(f"one engines' process and its watch expected, not {session.engine_processes()}")
    # The watch chooses nothing again for a process that ended within its first seconds.
    time.sleep(max(0.0, WATCHED_AFTER_S - session.engine_age(served[0])))
    os.kill(served[0], signal.SIGKILL)
    wait_until("the engines' process to start anew", lambda: set(session.engine_processes(serving=True)) - set(served),
               timeout=30, interval=0.2)
    ready_to_type(field, session.press, "130", "é")

    time.sleep(WATCHED_AFTER_S)
    for pid in session.engine_processes():
        os.kill(pid, signal.SIGKILL)
    wait_until("the engine and its watch to end", lambda: not session.engine_processes())
    before = field.text
    session.press(alt("130"))
    field.settle(1.0)
    if field.text != before:
        raise AssertionError(f"with the engine and its watch ended the field got {field.text[len(before):]!r}: IBus "
                             "now starts it by itself, and the README's troubleshooting can say so")
    super_space = [("down", SUPER), ("tap", SPACE), ("up", SUPER)]
    session.press(super_space)
    wait_until("Super+Space to choose the other source",
               lambda: session.desktop.control.eval(CURRENT_SOURCE_JS) == "us")
    session.press(super_space)
    wait_until("Super+Space to choose Alt codes again",
               lambda: session.desktop.control.eval(CURRENT_SOURCE_JS) == "runetab")
    ready_to_type(field, session.press, "130", "é")


def the_german_engine_keeps_the_german_layout(executable, sandbox):
    session = Session()
    session.use_source("runetab:de")
    layout = session.desktop.control.eval(f"{INPUT_SOURCES_JS}.currentSource.xkbId")
    if layout != "de":
        raise AssertionError(f"the source's layout is {json.dumps(layout)}, not de")
    run_cases(session.field("German field"), session.press, [GERMAN_CASE], menu=False)


if __name__ == "__main__":
    if IBUS_COMPONENTS is not None and not os.path.isdir(IBUS_COMPONENTS):
        sys.exit("RUNETAB_IBUS_COMPONENT_DIR names no folder")
    if IBUS_COMPONENTS is None and not os.path.isfile(INSTALLED_COMPONENT):
        sys.exit(f"no RUNETAB_IBUS_COMPONENT_DIR, and no {INSTALLED_COMPONENT}: runetab-ibus is not installed")
    if not os.access(os.environ.get("RUNETAB_ALT_ENTRY_TARGET", ""), os.X_OK):
        sys.exit("RUNETAB_ALT_ENTRY_TARGET names no program")
    main([wayland_fields_type_the_table, browsers_on_wayland_type_every_code,
          firefox_types_a_character_that_comes_before_alt_is_up, x11_programs_type_through_xwayland,
          a_killed_engine_comes_back, the_german_engine_keeps_the_german_layout])
