"""A headless GNOME Shell or KWin of a test's own, started by gnome-session.sh or kde-session.sh in a fresh
directory (so its Wayland socket is its own) on an X display number picked at start, and stopped with everything
it started. One interface to both: the windows the compositor shows, keys (Linux evdev codes), the pointer, closing a
window as its close button does, screenshots.

    with Desktop("gnome", x11=True) as desktop:             # or "kde"; x11=False: native Wayland only
        env = desktop.client_env("wayland")                 # what a client needs, to put over os.environ
        ...
        desktop.wait_window("Title"); desktop.keys("tap:68"); desktop.click(10, 10); desktop.shot("a.png")

Desktop(..., env={"IBUS_COMPONENT_PATH": ...}) starts the compositor with extra environment, which reaches what it
starts (GNOME Shell starts ibus-daemon itself)."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

from gnome_shell import GnomeShell
from kwin_control import KWin

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPTS = {"gnome": "gnome-session.sh", "kde": "kde-session.sh"}
ENV_FILES = {"gnome": "gnome/gnome.env", "kde": "kde/kde.env"}
# Pointer buttons: GNOME's virtual pointer takes Clutter's numbers, KWin's fake input evdev codes.
BUTTONS = {"gnome": {"left": 1, "middle": 2, "right": 3}, "kde": {"left": 272, "middle": 274, "right": 273}}
# Variables of the desktop session that a client of it sees.
SESSION_VARIABLES = ("DBUS_SESSION_BUS_ADDRESS", "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "XDG_SESSION_TYPE",
                     "DESKTOP_SESSION", "KDE_SESSION_VERSION", "KDE_FULL_SESSION", "DBUS_SYSTEM_BUS_ADDRESS",
                     "GTK_IM_MODULE", "QT_IM_MODULE", "XMODIFIERS", "SDL_IM_MODULE")


def read_env_file(path):
    """The variables an env file sets, as a dict (without what the shell adds of its own)."""
    out = subprocess.run(["env", "-i", "bash", "-c", f'source "{path}" && env -0'], check=True,
                         capture_output=True).stdout.decode()
    env = dict(item.split("=", 1) for item in out.split("\0") if "=" in item)
    for name in ("PWD", "SHLVL", "_"):
        env.pop(name, None)
    return env


class Desktop:
    def __init__(self, kind, x11=True, size="1024x768", env=None):
        if kind not in SCRIPTS:
            raise ValueError(f"no desktop {kind!r}")
        self.kind = kind
        self.x11 = x11
        self.width, self.height = (int(n) for n in size.split("x"))
        # Short, as Unix socket paths must be.
        self.dir = tempfile.mkdtemp(prefix=f"rt-{kind}-", dir="/tmp")
        self.script = os.path.join(HERE, SCRIPTS[kind])
        start_env = dict(os.environ, DESKTOP_DIR=self.dir, **(env or {}))
        started = subprocess.run([self.script, "start", "x11" if x11 else "none", size], env=start_env,
                                 capture_output=True, text=True)
        if started.returncode != 0:
            self._stop_script()
            shutil.rmtree(self.dir, ignore_errors=True)
            raise RuntimeError(f"{kind} did not start: {started.stdout}{started.stderr}")
        self.env = read_env_file(os.path.join(self.dir, ENV_FILES[kind]))
        self.control = GnomeShell(self.env) if kind == "gnome" else KWin(self.env)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.stop()

    def _stop_script(self):
        subprocess.run([self.script, "stop"], env=dict(os.environ, DESKTOP_DIR=self.dir), capture_output=True)

    def stop(self):
        """Ends the compositor and everything started in it; the directory goes too, but its logs when kept."""
        if self.dir:
            self._stop_script()
            shutil.rmtree(self.dir, ignore_errors=True)
            self.dir = None

    def log(self):
        name = "gnome/logs/gnome-shell.log" if self.kind == "gnome" else "kde/logs/kwin.log"
        with open(os.path.join(self.dir, name), errors="replace") as log:
            return log.read()

    def left_over(self):
        """Pids of processes still running with this desktop's runtime directory."""
        needle = f"XDG_RUNTIME_DIR={self.env['XDG_RUNTIME_DIR']}".encode()
        pids = []
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open(f"/proc/{pid}/environ", "rb") as environ:
                    if needle in environ.read().split(b"\0"):
                        pids.append(int(pid))
            except OSError:
                pass
        return pids

    # Clients

    def client_env(self, platform):
        """What to put over os.environ for a client on "x11" (Xwayland) or "wayland" (native). The Wayland socket
        is named by its path, so a client may have a runtime directory of its own. None takes a variable away."""
        env = {name: self.env.get(name) for name in SESSION_VARIABLES}
        env["WAYLAND_DISPLAY"] = os.path.join(self.env["XDG_RUNTIME_DIR"], self.env["WAYLAND_DISPLAY"])
        if platform == "x11":
            if not self.x11:
                raise ValueError("this desktop has no Xwayland")
            env.update(DISPLAY=self.env["DISPLAY"], XAUTHORITY=self.env.get("XAUTHORITY"), QT_QPA_PLATFORM="xcb")
        elif platform == "wayland":
            env.update(DISPLAY=None, XAUTHORITY=None, QT_QPA_PLATFORM=None)
        else:
            raise ValueError(f"no platform {platform!r}")
        return env

    # The compositor's view of the windows: title, pid, client ("x11" or "wayland"), x, y, w, h of the frame,
    # decorated, focus, above, normal.

    def windows(self):
        return self.control.windows()

    def window(self, title, pid=None):
        """The normal window titled exactly title (of process pid), or None."""
        for window in self.windows():
            if window["normal"] and window["title"] == title and (pid is None or window["pid"] == pid):
                return window
        return None

    def wait_window(self, title, pid=None, timeout=15.0, what=None, probe=None):
        """Waits until the window exists and probe(window) is true; returns it, or raises with the last seen."""
        deadline = time.monotonic() + timeout
        last = None
        while True:
            last = self.window(title, pid)
            if last is not None and (probe is None or probe(last)):
                return last
            if time.monotonic() > deadline:
                raise TimeoutError(f"{self.kind}: timed out waiting for {what or title!r}; last seen: {last}")
            time.sleep(0.1)

    def close(self, title):
        return self.control.close(title)

    def accessible_place(self, pid, platform, title, role, name):
        """Where the program of pid, a client on platform, says it drew a control (by its accessible role and
        name) in its window titled title: x, y, width, height in that window's own part, then the part's width and
        height."""
        env = dict(os.environ)
        env.pop("AT_SPI_BUS_ADDRESS", None)
        for variable, value in self.client_env(platform).items():
            if value is None:
                env.pop(variable, None)
            else:
                env[variable] = value
        found = subprocess.run([sys.executable, os.path.join(HERE, "accessible_place.py"), str(pid), title, role, name],
                               env=env, capture_output=True, text=True)
        if found.returncode != 0:
            raise RuntimeError(f"{self.kind} {platform}: {found.stderr.strip()}")
        return tuple(int(n) for n in found.stdout.split())

    def shot(self, path):
        self.control.shot(path)
        return path

    # Input

    def keys(self, *actions):
        """Key actions: down:CODE up:CODE tap:CODE sleep:SECONDS, Linux evdev codes."""
        if self.kind == "gnome":
            self.control.keys(list(actions))
        else:
            self.control.fake_input(list(actions))

    def click(self, x, y, button="left"):
        code = BUTTONS[self.kind][button]
        if self.kind == "gnome":
            self.control.pointer(x, y, code)
        else:
            self.control.fake_input([f"move:{x},{y}", f"click:{code}"])

    def move(self, x, y):
        if self.kind == "gnome":
            self.control.pointer(x, y)
        else:
            self.control.fake_input([f"move:{x},{y}"])

    def drag(self, from_xy, to_xy, steps=10):
        code = BUTTONS[self.kind]["left"]
        path = [(from_xy[0] + (to_xy[0] - from_xy[0]) * i // steps, from_xy[1] + (to_xy[1] - from_xy[1]) * i // steps)
                for i in range(steps + 1)]
        if self.kind == "gnome":
            self.control.pointer(*from_xy)
            self.control.button(*from_xy, code, True)
            for x, y in path[1:]:
                self.control.pointer(x, y)
                time.sleep(0.02)
            self.control.button(*to_xy, code, False)
        else:
            actions = [f"move:{from_xy[0]},{from_xy[1]}", f"press:{code}"]
            actions += [f"move:{x},{y}" for x, y in path[1:]] + [f"release:{code}"]
            self.control.fake_input(actions)
