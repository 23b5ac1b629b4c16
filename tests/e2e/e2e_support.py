"""What the end-to-end tests share: starting runetab in a sandbox of its own, finding its window,
reading it back through the accessibility tree and the X server, and acting on it as a user would
(pointer clicks and key presses through xdotool)."""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import traceback

SKIP_RETURN_CODE = 77
WINDOW_TITLE = "ASCII Runetab"
APPLICATION_TITLE = "ASCII Runetab - 32 bit"
SETTINGS_NAME = "Runetab.ini"
# Beside it, the lock that keeps the saves of two copies apart.
# What the caption bar adds to the outer size: the window size table is made of these fixed numbers.
CAPTION_BAR_EXTRA_WIDTH = 8
CAPTION_BAR_EXTRA_HEIGHT = 32

try:
    import pyatspi
except ImportError:
    print("pyatspi is missing: install the Debian package python3-pyatspi", file=sys.stderr)
    raise


class Failure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def check_equal(actual, expected, what):
    if actual != expected:
        raise Failure(f"{what}: expected {expected!r}, got {actual!r}")


# How long a wait for what the program is about to do may last: a wait that is met returns at once, so this only
# decides when a slow, loaded machine (tests run side by side) is taken for a fault.
PATIENCE = 30.0


def wait_until(what, probe, timeout=PATIENCE, interval=0.05):
    """Polls probe() until it returns something true and returns that; fails after timeout seconds.
    A probe that raises counts as not yet, so a window or object that is still coming up can be awaited."""
    deadline = time.monotonic() + timeout
    last = None
    while True:
        try:
            value = probe()
            if value:
                return value
            last = value
        except Exception as error:  # the thing awaited may not exist yet
            last = error
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {timeout:g} s waiting for {what} (last seen: {last!r})")
        time.sleep(interval)


def run(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True).stdout


# --- The X server ---------------------------------------------------------------------------------

def screen_size():
    info = run("xwininfo", "-root")
    return (int(re.search(r"Width: (\d+)", info).group(1)), int(re.search(r"Height: (\d+)", info).group(1)))


def window_info(window):
    """Absolute position, size and map state of an X window."""
    info = run("xwininfo", "-id", str(window))

    def number(label):
        return int(re.search(label + r":\s+(-?\d+)", info).group(1))
    return {
        "x": number("Absolute upper-left X"),
        "y": number("Absolute upper-left Y"),
        "width": number("Width"),
        "height": number("Height"),
        "viewable": "IsViewable" in info,
    }


def property_text(window, name):
    return run("xprop", "-id", str(window), name)


def frame_extents(window):
    """(left, right, top, bottom) that the window manager's frame adds around the window."""
    text = property_text(window, "_NET_FRAME_EXTENTS")
    numbers = re.findall(r"\d+", text.partition("=")[2])
    return tuple(int(n) for n in numbers) if len(numbers) == 4 else None


def motif_hints(window):
    """(flags, functions, decorations, input mode, status) that a window asks of its frame; None without them."""
    numbers = re.findall(r"0x[0-9a-f]+|\d+", property_text(window, "_MOTIF_WM_HINTS").partition("=")[2])
    return tuple(int(n, 0) for n in numbers) if len(numbers) == 5 else None


def allowed_actions(window):
    return set(re.findall(r"_NET_WM_ACTION_\w+", property_text(window, "_NET_WM_ALLOWED_ACTIONS").partition("=")[2]))


def net_wm_state(window):
    return set(re.findall(r"_NET_WM_STATE_\w+", property_text(window, "_NET_WM_STATE").partition("=")[2]))


def frame_window(window):
    """The window manager's frame around a top-level: its parent below the root."""
    tree = run("xwininfo", "-tree", "-id", str(window))
    return int(re.search(r"Parent window id: (0x[0-9a-f]+)", tree).group(1), 16)


class FramePlaces:
    """Records every place the window manager gives a frame, moves that happen and are undone at once included:
    the top-left corners of the frame's ConfigureNotify events, as the root window reports them."""

    def __init__(self, window):
        self.frame = frame_window(window)
        # Line-buffered, so what xev saw is there when it is stopped.
        self.process = subprocess.Popen(
            ["stdbuf", "-oL", "xev", "-root", "-event", "substructure", "-event", "property"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.lines = []
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        # It listens once it reports a change of a property of the root window that no one else makes, set again
        # until it does.
        mark = f"_RUNETAB_E2E_MARK_{os.getpid()}"

        def heard():
            run("xprop", "-root", "-f", mark, "8s", "-set", mark, "1")
            return any(mark in line for line in list(self.lines))
        wait_until("xev to listen", heard)
        run("xprop", "-root", "-remove", mark)

    def _read(self):
        for line in self.process.stdout:
            self.lines.append(line)

    def stop(self):
        self.process.terminate()
        self.process.wait()
        self.reader.join()
        output = "".join(self.lines)
        events = re.findall(r"ConfigureNotify event.*\n\s+event 0x[0-9a-f]+, window (0x[0-9a-f]+), \((-?\d+),(-?\d+)\)",
                            output)
        return [(int(x), int(y)) for window, x, y in events if int(window, 16) == self.frame]


def visible_windows(pid, title):
    """The viewable top-levels of a process whose title is exactly title."""
    found = subprocess.run(["xdotool", "search", "--all", "--pid", str(pid), "--name", f"^{re.escape(title)}$"],
                           capture_output=True, text=True).stdout.split()
    windows = []
    for window in found:
        try:
            if window_info(window)["viewable"]:
                windows.append(int(window))
        except subprocess.CalledProcessError:
            pass  # gone in between
    return windows


# The X server takes one client's requests in order, so a move and then a click land where meant.
# (xdotool's --sync is not used: it waits for ever when the pointer is already there.)
def click(x, y, button=1):
    run("xdotool", "mousemove", str(int(x)), str(int(y)), "click", str(button))


def drag(from_xy, to_xy):
    run("xdotool", "mousemove", str(from_xy[0]), str(from_xy[1]), "mousedown", "1")
    # In steps, so the window manager sees a move and not a jump.
    for step in range(1, 11):
        x = from_xy[0] + (to_xy[0] - from_xy[0]) * step // 10
        y = from_xy[1] + (to_xy[1] - from_xy[1]) * step // 10
        run("xdotool", "mousemove", str(x), str(y))
        time.sleep(0.02)
    run("xdotool", "mouseup", "1")


def key(*names):
    run("xdotool", "key", "--clearmodifiers", *names)


def screenshot(path, window="root"):
    subprocess.run(["import", "-window", str(window), path], check=True, capture_output=True)
    return path


def pixel(picture, x, y):
    """(red, green, blue) of one pixel of a picture, 0 to 255 each."""
    text = run("convert", picture, "-crop", f"1x1+{x}+{y}", "-depth", "8", "txt:-")
    return tuple(int(v) for v in re.search(r"\((\d+),(\d+),(\d+)", text).groups())


# --- The accessibility tree -----------------------------------------------------------------------

def extents(accessible):
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (box.x, box.y, box.width, box.height)


def center(accessible):
    x, y, width, height = extents(accessible)
    check(width > 0 and height > 0, f"{describe(accessible)} has no area on the screen")
    return (x + width // 2, y + height // 2)


def states(accessible):
    return set(accessible.getState().getStates())


def is_checked(accessible):
    return pyatspi.STATE_CHECKED in states(accessible)


def is_enabled(accessible):
    return pyatspi.STATE_ENABLED in states(accessible)


def children(accessible):
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


def describe(accessible):
    return f"{accessible.getRoleName()} {accessible.name!r}"


def has_role(accessible, role):
    """role: None for any, a pyatspi role or a tuple of them, or a role's name as getRoleName() gives it."""
    if isinstance(role, str):
        return accessible.getRoleName() == role
    return role is None or accessible.getRole() in (role if isinstance(role, tuple) else (role,))


def describe_role(role):
    roles = role if isinstance(role, tuple) else (role,)
    names = ("any" if r is None else str(pyatspi.Role(int(r))).lower().removeprefix("role_") for r in roles)
    return " or ".join(names)


def find(root, role=None, name=None, depth=8):
    """The first accessible below root with that role and name (depth first); None when there is none.
    Lists are not searched into: 255 rows would make every lookup slow."""
    for child in children(root):
        if has_role(child, role) and (name is None or child.name == name):
            return child
        if depth > 1 and child.getRole() != pyatspi.ROLE_LIST:
            below = find(child, role, name, depth - 1)
            if below is not None:
                return below
    return None


def find_all(root, role, depth=8):
    found = []
    for child in children(root):
        if child.getRole() == role:
            found.append(child)
        if depth > 1 and child.getRole() != pyatspi.ROLE_LIST:
            found.extend(find_all(child, role, depth - 1))
    return found


def application_of(pid):
    for application in pyatspi.Registry.getDesktop(0):
        try:
            if application is None or application.get_process_id() != pid:
                continue
        except Exception:  # a program that has ended may linger in the registry for a moment
            continue
        # Names, states and rows change under us: read them fresh every time.
        application.setCacheMask(pyatspi.cache.NONE)
        return application
    return None


# --- The program ----------------------------------------------------------------------------------

class Sandbox:
    """A test case's own config and runtime directories, kept with the screenshots when the case fails."""

    def __init__(self, name):
        self.root = tempfile.mkdtemp(prefix=f"runetab-e2e-{name}-")
        self.config = os.path.join(self.root, "config")
        self.runtime = os.path.join(self.root, "runtime")
        os.makedirs(self.config)
        os.makedirs(self.runtime, mode=0o700)
        self.settings = os.path.join(self.config, SETTINGS_NAME)

    def write_settings(self, text):
        with open(self.settings, "w", encoding="cp1252", newline="\r\n") as file:
            file.write(text)

    def read_settings(self):
        """{section: {key: value}} in file order, the names as written."""
        sections = {}
        current = None
        with open(self.settings, encoding="cp1252") as file:
            for line in file:
                line = line.strip()
                if line.startswith("[") and line.endswith("]"):
                    current = sections.setdefault(line[1:-1], {})
                elif "=" in line and current is not None:
                    name, _, value = line.partition("=")
                    current[name] = value
        return sections


class Runetab:
    """One run of the program in a sandbox: its process, its window and its accessibility tree."""

    def __init__(self, executable, sandbox, extra_env=None, arguments=(), blocked_signals=()):
        self.sandbox = sandbox
        self.env = dict(os.environ)
        self.env.update({
            "XDG_CONFIG_HOME": sandbox.config,
            "XDG_RUNTIME_DIR": sandbox.runtime,
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "QT_QPA_PLATFORM": "xcb",
        })
        # A value of None takes the variable away.
        for name, value in (extra_env or {}).items():
            if value is None:
                self.env.pop(name, None)
            else:
                self.env[name] = value
        index = len([n for n in os.listdir(sandbox.root) if n.startswith("output-")])
        self.output_path = os.path.join(sandbox.root, f"output-{index}.txt")
        with open(self.output_path, "wb") as output:
            # Blocked signals stay blocked across the exec, as a launcher may leave them.
            self.process = subprocess.Popen(
                [executable, *arguments], env=self.env, stdin=subprocess.DEVNULL, stdout=output,
                stderr=subprocess.STDOUT,
                preexec_fn=(lambda: signal.pthread_sigmask(signal.SIG_BLOCK, blocked_signals)) if blocked_signals
                else None)
        self.pid = self.process.pid
        RUNNING.append(self)

    def output(self):
        with open(self.output_path, encoding="utf-8", errors="replace") as output:
            return output.read()

    # The process

    def wait_exit(self, after="", timeout=PATIENCE):
        """The exit code, once the program has ended by itself (after what the test did)."""
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"runetab (pid {self.pid}) still runs {timeout:g} s {after or 'later'}")

    def running(self):
        return self.process.poll() is None

    def terminate(self):
        os.kill(self.pid, signal.SIGTERM)

    def kill(self):
        if self.running():
            os.kill(self.pid, signal.SIGKILL)
            self.process.wait()

    # The window

    def window(self, timeout=PATIENCE):
        """The X window of the main window, looked up afresh: a change of frame may make a new one."""
        def probe():
            check(self.running(), f"runetab ended (exit code {self.process.returncode}): {self.output()!r}")
            windows = visible_windows(self.pid, WINDOW_TITLE)
            return windows[0] if len(windows) == 1 else None
        return wait_until("the main window to be shown", probe, timeout)

    def geometry(self):
        """The window's own area (without the window manager's frame) and the frame's top-left corner."""
        window = self.window()
        info = window_info(window)
        left, right, top, bottom = frame_extents(window) or (0, 0, 0, 0)
        return {
            "window": window,
            "x": info["x"], "y": info["y"], "width": info["width"], "height": info["height"],
            "extents": (left, right, top, bottom),
            "frame_x": info["x"] - left, "frame_y": info["y"] - top,
        }

    def wait_geometry(self, what, wanted, timeout=PATIENCE):
        """Waits until every key of wanted has its value in geometry(); returns the geometry."""
        def probe():
            geometry = self.geometry()
            seen = {k: geometry[k] for k in wanted}
            check(seen == wanted, f"{seen}, frame extents {geometry['extents']}")
            return geometry
        return wait_until(what, probe, timeout)

    def decorated(self):
        extents = frame_extents(self.window())
        return bool(extents) and extents[2] > 0

    # The accessibility tree: lookups fail at once; the public ones wait for what they look up.

    def top_level(self):
        """The main window's accessible."""
        application = application_of(self.pid)
        check(application is not None, "runetab is not on the accessibility bus")
        window = find(application, None, WINDOW_TITLE, depth=1)
        check(window is not None, "the main window is not in the accessibility tree")
        return window

    def control(self, role, name, timeout=PATIENCE):
        """The first control of that role (or of any of a tuple of roles) and name; None for either is any."""
        return wait_until(f"{describe_role(role)} {name!r}", lambda: find(self.top_level(), role, name), timeout)

    def button(self, name):
        """A radio button or check box by its caption."""
        return self.control((pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_CHECK_BOX), name)

    def click_button(self, name):
        click(*center(self.button(name)))

    def list(self):
        return self.control(pyatspi.ROLE_LIST, None)

    def rows(self):
        return [row.name for row in children(self.list())]

    def wait_row_count(self, count, timeout=PATIENCE):
        wait_until(f"{count} rows in the list",
                   lambda: find(self.top_level(), pyatspi.ROLE_LIST).childCount == count, timeout)

    def heading(self):
        labels = [label.name for label in find_all(self.top_level(), pyatspi.ROLE_LABEL)
                  if label.name.startswith("Chr")]
        return labels[0] if labels else None

    # The menu

    def menu_bar_item(self, name):
        return wait_until(f"menu {name!r}", lambda: find(find(self.top_level(), pyatspi.ROLE_MENU_BAR),
                                                         pyatspi.ROLE_MENU_ITEM, name, depth=1))

    def open_menu(self, name):
        """Clicks a menu of the menu bar and returns its pop-up once it is on the screen."""
        click(*center(self.menu_bar_item(name)))
        return self.wait_menu_open(name)

    def wait_menu_open(self, name):
        """The pop-up of a menu of the menu bar once it is on the screen, however it was opened."""
        item = self.menu_bar_item(name)
        return wait_until(f"the pop-up of {name!r}", lambda: self._shown_popup(item))

    @staticmethod
    def _shown_popup(item):
        for popup in children(item):
            if pyatspi.STATE_SHOWING in states(popup) and extents(popup)[2] > 0:
                return popup
        return None

    def menu_item(self, popup, name):
        return wait_until(f"menu item {name!r}", lambda: find(popup, pyatspi.ROLE_MENU_ITEM, name, depth=1))

    def open_path(self, *path):
        """Opens a menu of the menu bar and the submenus along path by clicking; returns the last pop-up."""
        popup = self.open_menu(path[0])
        for name in path[1:]:
            item = self.menu_item(popup, name)
            click(*center(item))
            popup = wait_until(f"the submenu {name!r}", lambda: self._shown_popup(item))
        return popup

    def wait_menu_closed(self):
        def closed():
            if not self.running():
                return True
            bar = find(self.top_level(), pyatspi.ROLE_MENU_BAR)
            return all(self._shown_popup(item) is None for item in children(bar))
        wait_until("the menu to close", closed)

    def pick(self, *path):
        """Picks a menu command by clicking along path: a menu of the menu bar, the submenus, the item."""
        popup = self.open_path(*path[:-1])
        click(*center(self.menu_item(popup, path[-1])))
        self.wait_menu_closed()

    def menu_entries(self, *path):
        """[(name, checked)] of the items of a menu or submenu, read while it is open; then it is closed
        again with a click on its title, as Escape would leave the menu bar holding the keyboard."""
        popup = self.open_path(*path)
        entries = [(item.name, is_checked(item)) for item in children(popup)]
        click(*center(self.menu_bar_item(path[0])))
        self.wait_menu_closed()
        return entries

    def menu_marks(self, *path):
        return {name: checked for name, checked in self.menu_entries(*path)}

    # Message boxes

    def message_box(self, text, timeout=PATIENCE):
        """The caption of the box (a window of its own) that shows text, once it is there."""
        def probe():
            application = application_of(self.pid)
            for window in children(application) if application else []:
                if window.name != WINDOW_TITLE and find(window, None, text) is not None:
                    return window
            return None
        return wait_until(f"a box saying {text!r}", probe, timeout).name

    def press_ok(self, text):
        """Return on the box that shows text, again until the box is gone or the program has ended: a press that
        comes before the box has the keyboard is lost."""
        def gone():
            try:
                application = application_of(self.pid) if self.running() else None
                return not application or all(window.name == WINDOW_TITLE or find(window, None, text) is None
                                              for window in children(application))
            except Exception:  # the program is ending and leaving the bus
                return not self.running()
        deadline = time.monotonic() + PATIENCE
        while not gone():
            check(time.monotonic() < deadline, f"the box saying {text!r} still open {PATIENCE:g} s after Return")
            key("Return")
            try:
                wait_until(f"the box saying {text!r} to close", gone, timeout=2)
            except Failure:
                pass


RUNNING = []


def stop_all():
    """Kills what a test case left running; only our own children, by pid."""
    while RUNNING:
        RUNNING.pop().kill()


def main(cases):
    """Runs the test cases of a file one after the other, each in a sandbox of its own."""
    if not os.environ.get("DISPLAY"):
        print("SKIPPED: no DISPLAY; the end-to-end tests need an X server (scripts/with-desktop.sh)")
        sys.exit(SKIP_RETURN_CODE)
    if len(sys.argv) != 2 or not os.access(sys.argv[1], os.X_OK):
        print(f"usage: {sys.argv[0]} <path of runetab>", file=sys.stderr)
        sys.exit(2)
    executable = sys.argv[1]
    failed = []
    for case in cases:
        sandbox = Sandbox(case.__name__)
        started = time.monotonic()
        try:
            case(executable, sandbox)
        except Exception:
            picture = os.path.join(sandbox.root, "failure.png")
            try:
                screenshot(picture)
            except Exception as error:
                picture = f"(no screenshot: {error})"
            print(f"FAIL {case.__name__}\n{traceback.format_exc()}  screenshot: {picture}\n"
                  f"  sandbox kept: {sandbox.root}")
            failed.append(case.__name__)
        else:
            print(f"ok   {case.__name__} ({time.monotonic() - started:.1f} s)")
            shutil.rmtree(sandbox.root, ignore_errors=True)
        finally:
            stop_all()
    if failed:
        print(f"{len(failed)} of {len(cases)} failed: {', '.join(failed)}")
        sys.exit(1)
