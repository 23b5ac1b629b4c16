"""Programs of other toolkits with a text field, for the Alt + keypad tests and benchmark: each reports its field's
whole text after every change, with the monotonic time of the change. Keys are sent by key code through XTEST
(xdotool wraps a keypad keysym in Num Lock presses), timed here, without a process per key."""

import ctypes
import os
import queue
import shutil
import subprocess
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
CLIENTS = os.path.join(HERE, "clients")
FIELD_TITLE = "Alt entry field"


class Failure(AssertionError):
    pass


def monotonic_us():
    return time.monotonic_ns() // 1000


# --- Keys through XTEST ---------------------------------------------------------------------------

class Keyboard:
    """The X server's keyboard as XTEST drives it, on a connection of its own."""

    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtest = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.x11.XInternAtom.restype = ctypes.c_ulong
        self.x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        self.x11.XGetSelectionOwner.restype = ctypes.c_ulong
        self.x11.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.xtest.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            raise Failure("no X display")
        self.alt = self.code("Alt_L")
        self.digits = [self.code(f"KP_{d}") for d in range(10)]
        self.x = self.code("x")

    def code(self, keysym_name):
        code = self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(keysym_name.encode()))
        if code == 0:
            raise Failure(f"no key for {keysym_name}")
        return code

    def entry_has_its_keys(self):
        """Whether a runetab's Alt + keypad entry takes the keys: it owns this selection once it has grabbed them."""
        selection = self.x11.XInternAtom(self.display, b"_RUNETAB_ALT_ENTRY", 0)
        return self.x11.XGetSelectionOwner(self.display, selection) != 0

    def event(self, code, press):
        self.xtest.XTestFakeKeyEvent(self.display, code, 1 if press else 0, 0)

    def flush(self):
        self.x11.XFlush(self.display)

    def sync(self):
        self.x11.XSync(self.display, 0)

    def tap(self, code):
        self.event(code, True)
        self.event(code, False)

    def alt_code_events(self, code):
        """(key code, press) of Alt held while the code's digits are typed on the keypad, then released."""
        events = [(self.alt, True)]
        for digit in code:
            events += [(self.digits[int(digit)], True), (self.digits[int(digit)], False)]
        return events + [(self.alt, False)]

    def send(self, events, gap_ms=0.0):
        """Sends the events gap_ms apart (all in one go for 0); returns the monotonic time of the last one."""
        last = 0
        for i, (code, press) in enumerate(events):
            if gap_ms and i:
                self.flush()
                time.sleep(gap_ms / 1000)
            last = monotonic_us()
            self.event(code, press)
        self.sync()
        return last

    def alt_code(self, code, gap_ms=0.0):
        """Types Alt + the code; returns the monotonic time of Alt's release."""
        return self.send(self.alt_code_events(code), gap_ms)

    def close(self):
        self.x11.XCloseDisplay(self.display)


# --- What the fields report -----------------------------------------------------------------------

class Field:
    """A program with a text field; history holds (monotonic us, whole text) for each change."""

    name = "?"

    def __init__(self):
        self.history = []
        self.lines = queue.Queue()
        self.ready = False
        self.process = None
        self.window = None
        self.cleanup = []

    @property
    def text(self):
        return self.history[-1][1] if self.history else ""

    def _read_lines(self, stream):
        for line in stream:
            self.lines.put(line.rstrip("\n"))

    def _take(self, line):
        kind, _, rest = line.partition(" ")
        if kind == "ready":
            self.ready = True
        elif kind == "text":
            stamp, _, text = rest.partition(" ")
            self.history.append((int(stamp), text))

    def pump(self, timeout):
        try:
            self._take(self.lines.get(timeout=timeout))
        except queue.Empty:
            pass

    def wait_for(self, condition, what, timeout=10.0):
        deadline = time.monotonic() + timeout
        while not condition():
            left = deadline - time.monotonic()
            if left <= 0:
                raise Failure(f"{self.name}: timed out waiting for {what}; text {self.text[-40:]!r}")
            self.pump(min(left, 0.05))

    def settle(self, quiet=0.5):
        """Takes in what the field reported until it has been quiet for a while."""
        last = len(self.history)
        deadline = time.monotonic() + quiet
        while time.monotonic() < deadline:
            self.pump(0.02)
            if len(self.history) != last:
                last = len(self.history)
                deadline = time.monotonic() + quiet

    def arrival_after(self, stamp_us, text, timeout=5.0):
        """The monotonic time at which the field first held text, at or after stamp_us; None if it never did."""
        try:
            self.wait_for(lambda: self.text == text, repr(text[-8:]), timeout)
        except Failure:
            return None
        for when, seen in self.history:
            if seen == text and when >= stamp_us:
                return when
        return self.history[-1][0]

    def find_window(self, title_pattern):
        def probe():
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid), "--name",
                                    title_pattern], capture_output=True, text=True).stdout.split()
            return found[0] if found else None
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            window = probe()
            if window:
                return window
            if self.process.poll() is not None:
                raise Failure(f"{self.name} exited with {self.process.returncode} before its window showed")
            time.sleep(0.1)
        raise Failure(f"{self.name}: no window")

    def focus(self):
        subprocess.run(["xdotool", "windowactivate", "--sync", self.window], capture_output=True)
        deadline = time.monotonic() + 10
        while subprocess.run(["xdotool", "getwindowfocus"], capture_output=True, text=True).stdout.strip() != \
                self.window:
            if time.monotonic() > deadline:
                raise Failure(f"{self.name}: its window does not get the focus")
            subprocess.run(["xdotool", "windowfocus", "--sync", self.window], capture_output=True)
            time.sleep(0.05)

    def kill(self):
        self.stop()

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        for step in self.cleanup:
            step()


class PipedField(Field):
    """A field that reports on its standard output."""

    def __init__(self, name, command, env=None):
        super().__init__()
        self.name = name
        self.process = subprocess.Popen(command, env=dict(os.environ, **(env or {})), stdin=subprocess.DEVNULL,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                                        encoding="utf-8")
        threading.Thread(target=self._read_lines, args=(self.process.stdout,), daemon=True).start()
        self.wait_for(lambda: self.ready, "its window", timeout=30)
        self.window = self.find_window(f"^{FIELD_TITLE}$|^Alt entry target$")
        self.focus()


def qt_field(target):
    environment = {"QT_QPA_PLATFORM": "xcb"}
    field = PipedField("Qt 6", [target], environment)
    return field


def toolkit_field(kind):
    names = {"gtk3": "GTK 3", "gtk4": "GTK 4", "tk": "Tk"}
    environment = {"GDK_BACKEND": "x11", "GSK_RENDERER": "cairo", "NO_AT_BRIDGE": "1"}
    return PipedField(names[kind], ["/usr/bin/python3", os.path.join(CLIENTS, "toolkit_field.py"), kind],
                      environment)


class XtermField(Field):
    """xterm running tty_field.py, which reports through a fifo."""

    name = "xterm"

    def __init__(self):
        super().__init__()
        folder = tempfile.mkdtemp(prefix="runetab-xterm-")
        self.cleanup.append(lambda: shutil.rmtree(folder, ignore_errors=True))
        fifo = os.path.join(folder, "field")
        os.mkfifo(fifo)
        self.process = subprocess.Popen(
            ["xterm", "-u8", "-title", FIELD_TITLE, "-geometry", "60x5+100+300", "-e", "/usr/bin/python3",
             os.path.join(CLIENTS, "tty_field.py"), fifo],
            env=dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8"), stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        stream = open(fifo, encoding="utf-8")
        threading.Thread(target=self._read_lines, args=(stream,), daemon=True).start()
        self.wait_for(lambda: self.ready, "its window", timeout=30)
        self.window = self.find_window(f"^{FIELD_TITLE}$")
        self.focus()


# The page shows in its title its text area's length and the last code points of its text, in hex, as many as the
# page's query asks (Firefox shortens a long title; Chromium updates it only every 200 ms or so); the text only
# grows, so the whole is pieced together from them.
PAGE = ("<!DOCTYPE html><meta charset=utf-8><title>text:0:</title><textarea id=t autofocus rows=4 cols=40></textarea>"
        "<script>const tail=+location.search.slice(1);t.oninput=()=>{const c=[...t.value];"
        "document.title='text:'+c.length+':'+c.slice(-tail).map(c=>c.codePointAt(0).toString(16)).join('.')}"
        "</script>")


def text_in_title(title, before):
    """The text area's whole text, from a title the page gave and the text pieced together before it (unknown
    characters are NULs); None for a title that is not the page's."""
    start = title.find("text:")
    if start < 0:
        return None
    length, _, points = title[start + 5:].split(" ")[0].partition(":")
    tail = "".join(chr(int(point, 16)) for point in points.split(".") if point)
    return (before + "\0" * int(length))[:int(length) - len(tail)] + tail


class TitleReader:
    """Polls a window's _NET_WM_NAME on a connection of its own."""

    def __init__(self, window):
        self.x11 = ctypes.CDLL("libX11.so.6")
        x = self.x11
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long,
                                         ctypes.c_long, ctypes.c_int, ctypes.c_ulong,
                                         ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
                                         ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
                                         ctypes.POINTER(ctypes.c_void_p)]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.display = x.XOpenDisplay(None)
        self.window = int(window)
        self.name = x.XInternAtom(self.display, b"_NET_WM_NAME", 0)

    def title(self):
        kind = ctypes.c_ulong()
        form = ctypes.c_int()
        count = ctypes.c_ulong()
        after = ctypes.c_ulong()
        data = ctypes.c_void_p()
        if self.x11.XGetWindowProperty(self.display, self.window, self.name, 0, 1 << 16, 0, 0, ctypes.byref(kind),
                                       ctypes.byref(form), ctypes.byref(count), ctypes.byref(after),
                                       ctypes.byref(data)) != 0 or not data:
            return ""
        text = ctypes.string_at(data, count.value).decode("utf-8", "replace")
        self.x11.XFree(data)
        return text

    def close(self):
        self.x11.XCloseDisplay(self.display)


class BrowserField(Field):
    def __init__(self, name, command, title_pattern, tail):
        super().__init__()
        self.name = name
        self.folder = tempfile.mkdtemp(prefix="runetab-browser-")
        self.cleanup.append(lambda: shutil.rmtree(self.folder, ignore_errors=True))
        page = os.path.join(self.folder, "field.html")
        with open(page, "w", encoding="utf-8") as out:
            out.write(PAGE)
        self.process = subprocess.Popen(command(self.folder, f"file://{page}?{tail}"), env=dict(os.environ, HOME=self.folder),
                                        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        self.window = self.find_window(title_pattern)
        self.reader = TitleReader(self.window)
        self.stopping = False
        threading.Thread(target=self._poll, daemon=True).start()
        self.focus()
        self.wait_for(lambda: self.ready, "its page", timeout=30)
        # The text area has the focus once the page has it; a click makes sure.
        subprocess.run(["xdotool", "mousemove", "--window", self.window, "60", "40", "click", "1"], capture_output=True)
        time.sleep(0.5)

    def _poll(self):
        seen = None
        text = ""
        while not self.stopping:
            title = self.reader.title()
            if title != seen:
                seen = title
                if (pieced := text_in_title(title, text)) is not None:
                    text = pieced
                    self.lines.put("ready")
                    self.lines.put(f"text {monotonic_us()} {text}")
            time.sleep(0.001)

    def stop(self):
        self.stopping = True
        super().stop()


def chromium_command(folder, page):
    """Chromium showing the page, with its profile in folder."""
    flags = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
             "--disable-component-update", "--disable-sync", "--password-store=basic", "--disable-extensions",
             f"--user-data-dir={folder}", "--window-position=100,300", "--window-size=500,300",
             f"--app={page}"]
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        flags.append("--no-sandbox")
    return ["chromium"] + flags


def firefox_command(folder, page):
    """Firefox ESR showing the page, with a fresh profile in folder."""
    profile = os.path.join(folder, "profile")
    os.makedirs(profile)
    with open(os.path.join(profile, "user.js"), "w") as prefs:
        for name, value in [("browser.shell.checkDefaultBrowser", "false"),
                            ("browser.startup.homepage_override.mstone", '"ignore"'),
                            ("datareporting.policy.dataSubmissionEnabled", "false"),
                            ("toolkit.telemetry.reportingpolicy.firstRun", "false"),
                            ("browser.aboutwelcome.enabled", "false"),
                            ("app.update.enabled", "false"), ("extensions.update.enabled", "false"),
                            ("browser.tabs.warnOnClose", "false"), ("network.proxy.type", "0")]:
            prefs.write(f'user_pref("{name}", {value});\n')
    return ["firefox-esr", "--no-remote", "--new-instance", "--profile", profile, "--width", "500", "--height",
            "300", page]


def chromium_field():
    return BrowserField("Chromium", chromium_command, "text:", 600)


def firefox_field():
    return BrowserField("Firefox ESR", firefox_command, "text:", 40)


FIELDS = {
    "qt": None,  # needs the target's path: qt_field(target)
    "gtk3": lambda: toolkit_field("gtk3"),
    "gtk4": lambda: toolkit_field("gtk4"),
    "tk": lambda: toolkit_field("tk"),
    "xterm": XtermField,
    "chromium": chromium_field,
    "firefox": firefox_field,
}

# How to tell that each program is installed.
_PROBES = {
    "gtk3": ["/usr/bin/python3", "-c", "import gi; gi.require_version('Gtk', '3.0'); from gi.repository import Gtk"],
    "gtk4": ["/usr/bin/python3", "-c", "import gi; gi.require_version('Gtk', '4.0'); from gi.repository import Gtk"],
    "tk": ["/usr/bin/python3", "-c", "import tkinter"],
}
_PROGRAMS = {"xterm": "xterm", "chromium": "chromium", "firefox": "firefox-esr"}


def available(kind):
    if kind in _PROGRAMS:
        return shutil.which(_PROGRAMS[kind]) is not None
    if kind in _PROBES:
        return subprocess.run(_PROBES[kind], capture_output=True).returncode == 0
    return True
