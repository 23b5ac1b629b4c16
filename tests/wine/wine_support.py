"""What the Wine tests share: the Windows program under Wine on the test's own desktop, in a Wine prefix of the
test's own with a wineserver of its own, read by a small Win32 reader process under that wineserver and driven with
xdotool. So the tests run side by side.

Each test file is run as: <test>.py <wine64> <build-windows/bin> <prefix file>, where the prefix file names the
prefix that the group's set-up test made; each test runs on a copy of it, removed afterwards."""

import glob
import json
import os
import shutil
import subprocess
import tempfile
import sys
import time
import traceback

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from e2e_support import PATIENCE, Failure, check, check_equal, click, key, screenshot, wait_until  # noqa: E402,F401

SKIP_RETURN_CODE = 77
WINDOW_TITLE = "ASCII Runetab"
APPLICATION_TITLE = "ASCII Runetab - 32 bit"
SETTINGS_NAME = "Runetab.ini"


class Wine:
    def __init__(self, wine, bin_dir, prefix):
        self.wine = wine
        self.server = os.path.join(os.path.dirname(os.path.realpath(wine)), "wineserver")
        self.bin_dir = bin_dir
        self.prefix = prefix
        self.env = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d")
        users = [path for path in glob.glob(os.path.join(prefix, "drive_c", "users", "*"))
                 if os.path.basename(path) != "Public"]
        check(len(users) == 1, f"one user in the Wine prefix, found {users}")
        self.app_data = os.path.join(users[0], "AppData", "Roaming")
        self.settings = os.path.join(self.app_data, SETTINGS_NAME)
        self.windows_settings = os.path.join(prefix, "drive_c", "windows", SETTINGS_NAME)

    def exe(self, name):
        return os.path.join(self.bin_dir, name)

    def start(self, name, *args, stdout=subprocess.DEVNULL):
        return subprocess.Popen([self.wine, self.exe(name), *args], env=self.env, stdin=subprocess.DEVNULL,
                                stdout=stdout, stderr=subprocess.DEVNULL)

    def read(self, *args):
        """The reader's answer to a command, as JSON."""
        output = subprocess.run([self.wine, self.exe("wine_reader.exe"), *args], env=self.env, check=True,
                                capture_output=True, timeout=15).stdout
        return json.loads(output.decode("utf-8").strip().splitlines()[-1])

    def send(self, what):
        """Sends the form a message as Windows would: close, sysclose (the taskbar's Close), endsession or minimize."""
        return subprocess.run([self.wine, self.exe("wine_reader.exe"), "send", what], env=self.env, check=True,
                              capture_output=True, timeout=30).stdout.decode("utf-8")

    def start_server(self):
        """One wineserver, with Wine's own services up, for the whole file. The first Wine process of a session
        starts them, and they keep its output open: that one writes to nowhere."""
        subprocess.run([self.server, "-p"], env=self.env, check=True)
        subprocess.run([self.wine, self.exe("wine_reader.exe"), "window"], env=self.env, check=True,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)

    def stop_server(self):
        subprocess.run([self.server, "-k"], env=self.env, check=False)
        subprocess.run([self.server, "-w"], env=self.env, check=False)

    def clear_settings(self):
        for path in (self.settings, self.windows_settings):
            if os.path.exists(path):
                os.remove(path)

    def write_settings(self, text, path=None):
        with open(path or self.settings, "w", encoding="cp1252", newline="\r\n") as file:
            file.write(text)

    def read_settings(self):
        """{section: {key: value}} as written, in file order."""
        sections, current = {}, None
        with open(self.settings, encoding="cp1252") as file:
            for line in file:
                line = line.strip()
                if line.startswith("[") and line.endswith("]"):
                    current = sections.setdefault(line[1:-1], {})
                elif "=" in line and current is not None:
                    name, _, value = line.partition("=")
                    current[name] = value
        return sections


class Program:
    """One run of runetab.exe under Wine."""

    def __init__(self, wine):
        self.wine = wine
        self.process = wine.start("runetab.exe")
        RUNNING.append(self)

    def running(self):
        return self.process.poll() is None

    def wait_exit(self, after="", timeout=PATIENCE):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"runetab.exe still runs {timeout:g} s {after or 'later'}")

    def kill(self):
        if self.running():
            self.process.kill()
            self.process.wait()

    def state(self, timeout=PATIENCE):
        """The shown window and its controls, once the window is up."""
        def probe():
            check(self.running(), f"runetab.exe ended with {self.process.returncode}")
            window = self.wine.read("window")
            return window if window["found"] and window["visible"] else None
        return wait_until("the window of runetab.exe", probe, timeout)

    def settled(self, timeout=PATIENCE):
        """The state once the window has come to rest: the same rectangle over half a second."""
        seen = []

        def probe():
            seen.append(self.state())
            recent = [state["rect"] for state in seen[-3:]]
            return seen[-1] if len(recent) == 3 and recent.count(recent[0]) == 3 else None
        return wait_until("the window to come to rest", probe, timeout, interval=0.25)

    def wait_state(self, what, condition, timeout=PATIENCE):
        return wait_until(what, lambda: (lambda state: state if condition(state) else None)(self.state()), timeout)

    def box(self, timeout=PATIENCE):
        return wait_until("a message box", lambda: (self.wine.read("boxes")["boxes"] or [None])[0], timeout)

    def press_ok(self):
        """Return on the open box, again until no box is open or the program has ended: a press that comes before
        the box has the keyboard is lost."""
        def gone():
            return not self.running() or not self.wine.read("boxes")["boxes"]
        deadline = time.monotonic() + PATIENCE
        while not gone():
            check(time.monotonic() < deadline, f"a box still open {PATIENCE:g} s after Return")
            key("Return")
            try:
                wait_until("the box to close", gone, timeout=2)
            except Failure:
                pass

    def activate(self):
        """Gives the window the keyboard, with a click on its heading, which does nothing else."""
        heading = control(self.state(), "Static")
        x, y, _, height = heading["rect"]
        click(x + 2, y + height // 2)
        self.wait_state("the window in the foreground", lambda state: state["foreground"])

    def pick(self, *moves):
        """Picks a menu item from the keyboard: F10 holds the menu bar, then the moves, then Return. Once the menu
        holds the keyboard, its loop takes the keys in the order they come."""
        self.activate()
        key("F10")
        self.wait_state("the menu bar holding the keyboard", lambda state: state["menu"])
        for move in moves:
            key(move)
        key("Return")
        # Closed as the command runs; Quit ends the program.
        wait_until("the menu closed", lambda: not self.running() or not self.wine.read("window").get("menu"))


def control(state, window_class, text=None):
    """The one control of that class (and text) in the window's state."""
    found = [c for c in state["controls"] if c["class"].lower() == window_class.lower()
             and (text is None or c["text"] == text)]
    check(len(found) == 1, f"one {window_class} {text or ''} among {[(c['class'], c['text']) for c in state['controls']]}")
    return found[0]


def centre(item):
    x, y, width, height = item["rect"]
    return x + width // 2, y + height // 2


def rows(state):
    return control(state, "ListBox")["rows"]


def chart_row(code):
    """A row as the list shows it: the code's character in code page 850 (the classic symbols for the control
    codes), two blanks, "Alt " and the code."""
    symbols = "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
    character = symbols[code - 1] if code < 32 else "⌂" if code == 127 else bytes([code]).decode("cp850")
    return f"{character}  Alt {code}"


RUNNING = []

# Wine reads these and never writes them while it runs: the copy links them instead of copying 600 MB.
SHARED_PARTS = tuple(os.path.join("drive_c", "windows", part) + os.sep for part in ("system32", "syswow64", "winsxs"))


def copy_prefix(template, prefix):
    """A prefix of the test's own, like the template. The file naming the template's server directory stays
    behind, so the copy's wineserver gets its own."""
    def link_or_copy(source, destination):
        if os.path.relpath(source, template).startswith(SHARED_PARTS):
            os.link(source, destination)
        else:
            shutil.copy2(source, destination)
    shutil.copytree(template, prefix, symlinks=True, copy_function=link_or_copy,
                    ignore=lambda directory, names: ["wineserver"] if directory == template else [])


def remove_prefix(prefix):
    """The copy, and the server directory its wineserver made, once that server has ended."""
    try:
        with open(os.path.join(prefix, "wineserver"), encoding="utf-8") as file:
            server_dir = os.path.join(tempfile.gettempdir(), file.read().strip())
        if os.path.basename(server_dir).startswith("wine-") and os.path.dirname(server_dir) == tempfile.gettempdir():
            shutil.rmtree(server_dir, ignore_errors=True)
    except OSError:
        pass
    shutil.rmtree(os.path.dirname(prefix), ignore_errors=True)


def main(cases):
    if not os.environ.get("DISPLAY"):
        print("SKIPPED: no DISPLAY; the Wine tests need an X server (scripts/with-desktop.sh)")
        sys.exit(SKIP_RETURN_CODE)
    wine_path, bin_dir, prefix_file = sys.argv[1:4]
    for name in ("runetab.exe", "wine_reader.exe"):
        if not os.path.exists(os.path.join(bin_dir, name)):
            print(f"{bin_dir}/{name} is missing: build it first with scripts/build-windows.sh", file=sys.stderr)
            sys.exit(1)
    with open(prefix_file, encoding="utf-8") as file:
        template = file.read().strip()
    prefix = os.path.join(tempfile.mkdtemp(prefix="runetab-wine-test-"), "prefix")
    copy_prefix(template, prefix)
    wine = Wine(wine_path, bin_dir, prefix)
    failed = []
    try:
        wine.start_server()
        for case in cases:
            wine.clear_settings()
            started = time.monotonic()
            try:
                case(wine)
            except Exception:
                picture = os.path.join(os.path.dirname(prefix_file), f"failure-{case.__name__}.png")
                try:
                    screenshot(picture)
                except Exception as error:
                    picture = f"(no screenshot: {error})"
                print(f"FAIL {case.__name__}\n{traceback.format_exc()}  screenshot: {picture}")
                failed.append(case.__name__)
            else:
                print(f"ok   {case.__name__} ({time.monotonic() - started:.1f} s)")
            finally:
                while RUNNING:
                    RUNNING.pop().kill()
    finally:
        wine.stop_server()
        remove_prefix(prefix)
    if failed:
        print(f"{len(failed)} of {len(cases)} failed: {', '.join(failed)}")
        sys.exit(1)
