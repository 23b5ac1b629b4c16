"""What the input-method tests share: the table of cases, in Linux evdev key codes (an X server's codes are 8 more),
and a text field of another program that reports what reached it (gtk_field.py or alt_entry_target)."""

import os
import queue
import shutil
import subprocess
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
GTK_FIELD = os.path.join(HERE, "gtk_field.py")
TTY_FIELD = os.path.join(HERE, "..", "e2e", "clients", "tty_field.py")

KEYPAD = [82, 79, 80, 81, 75, 76, 77, 71, 72, 73]  # KP_0 to KP_9
ALT, NUM_LOCK, CAPS_LOCK, ESCAPE, F, X, Y = 56, 69, 58, 1, 33, 45, 21
# The keypad's keysyms, Num Lock off and on, as the Qt field reports them.
KEYPAD_KEYSYMS = {f"{sym:x}" for sym in [*range(0xFF95, 0xFF9F), *range(0xFFB0, 0xFFBA)]}


def alt(code):
    """Alt held while the code's digits are typed on the keypad, then released."""
    return [("down", ALT), *[("tap", KEYPAD[int(digit)]) for digit in code], ("up", ALT)]


def alt_held(code):
    """As alt(code), with the last digit held past the keyboard's repeat delay."""
    return alt(code[:-1])[:-1] + [("hold", KEYPAD[int(code[-1])]), ("up", ALT)]


def taps(*codes):
    return [("tap", code) for code in codes]


# A key held this long repeats on every route (the usual delay is 500 to 660 ms).
HOLD_SECONDS = 0.9

# name, keys, the text they add to the field; ("hold", code) is a press, HOLD_SECONDS, and the release. The keyboard
# starts with Num Lock off, where the keypad's keys are KP_End, KP_Down...; the X11 route's table of every code is in
# test_alt_entry.py, the rules' in the unit tests.
AFTER_CASE = ("a key typed right after an entry comes after its character", alt("130") + taps(X), "éx")
CASES = [
    ("code page 850 without a leading zero, Num Lock off", alt("130"), "é"),
    ("code page 1252 after a leading zero", alt("0128"), "€"),
    ("box drawing", alt("201"), "╔"),
    ("a control code as the chart's symbol", alt("1"), "☺"),
    ("a code above 255 counts modulo 256", alt("321"), "A"),
    ("Num Lock on", taps(NUM_LOCK) + alt("130") + taps(NUM_LOCK), "é"),
    ("Caps Lock on", taps(CAPS_LOCK) + alt("97") + taps(CAPS_LOCK), "a"),
    ("plain keypad digits with Num Lock on", taps(NUM_LOCK, KEYPAD[1], KEYPAD[2], KEYPAD[0], NUM_LOCK), "120"),
    AFTER_CASE,
    ("a held digit counts once", alt_held("65") + alt_held("130"), "Aé"),
]
# Codes of plain ASCII characters, which some programs take in as key presses rather than as text, and two others.
ASCII_CODES = [("65", "A"), ("97", "a"), ("49", "1"), ("33", "!"), ("64", "@"), ("32", " "), ("126", "~"),
               ("0065", "A"), ("0097", "a"), ("130", "é"), ("0128", "€")]
# With a German layout: the entry, then the key that is Y on a US keyboard and Z on a German one.
GERMAN_CASE = ("a German layout is kept", alt("130") + taps(Y), "éz")
# Alt+F opens the field's menu (Escape closes it again); nothing is typed.
MENU_KEYS = [("down", ALT), ("tap", F), ("up", ALT)]


def press_on(desktop, keys):
    """Types keys (as alt() and taps() give them) on a test desktop (tests/desktops/desktop_session.py)."""
    actions = []
    for kind, code in keys:
        actions += [f"down:{code}", f"sleep:{HOLD_SECONDS}", f"up:{code}"] if kind == "hold" else [f"{kind}:{code}"]
    desktop.keys(*actions)


class Failure(AssertionError):
    pass


class Field:
    """Another program's text field: its process and what it reported (the text, its menu opening, key presses)."""

    def __init__(self, command, env, title):
        self.title = title
        self.process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True, encoding="utf-8")
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()
        self.text = ""
        self.text_time_us = 0
        self.keys = []
        self.menus = 0
        self.ready = False
        self.wait_for(lambda: self.ready, f"the field {title!r} to show")

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(line.rstrip("\n"))

    def _take(self, line):
        kind, _, rest = line.partition(" ")
        if kind == "ready":
            self.ready = True
        elif kind == "key":
            self.keys.append(tuple(rest.split()))
        elif kind == "text":
            stamp, _, self.text = rest.partition(" ")
            self.text_time_us = int(stamp)
        elif kind == "shortcut":
            self.menus += 1

    def wait_for(self, condition, what, timeout=10.0):
        deadline = time.monotonic() + timeout
        while not condition():
            left = deadline - time.monotonic()
            if left <= 0 or self.process.poll() is not None:
                raise Failure(f"{self.title}: timed out waiting for {what}; text {self.text!r}, "
                              f"keys {self.keys[-6:]}")
            try:
                self._take(self.lines.get(timeout=min(left, 0.2)))
            except queue.Empty:
                pass

    def settle(self, quiet=0.4):
        while True:
            try:
                self._take(self.lines.get(timeout=quiet))
            except queue.Empty:
                return

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()

    kill = close


class XtermField(Field):
    """xterm running tty_field.py, which speaks as the other fields do, through a fifo."""

    def __init__(self, env):
        self.folder = tempfile.mkdtemp(prefix="runetab-xterm-")
        fifo = os.path.join(self.folder, "field")
        os.mkfifo(fifo)
        self.title = "xterm field"
        command = ["xterm", "-u8", "-title", self.title, "-e", "/usr/bin/python3", TTY_FIELD, fifo]
        self.process = subprocess.Popen(command, env=dict(env, LANG="C.UTF-8", LC_ALL="C.UTF-8"),
                                        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.lines = queue.Queue()
        self.text, self.text_time_us, self.keys, self.menus, self.ready = "", 0, [], 0, False
        threading.Thread(target=self._read_fifo, args=(fifo,), daemon=True).start()
        self.wait_for(lambda: self.ready, "xterm to show")

    def _read_fifo(self, fifo):
        with open(fifo, encoding="utf-8") as stream:
            for line in stream:
                self.lines.put(line.rstrip("\n"))

    def close(self):
        super().close()
        shutil.rmtree(self.folder, ignore_errors=True)

    kill = close


def gtk_field(env, title):
    return Field(["/usr/bin/python3", "-B", GTK_FIELD, title], env, title)


def qt_field(env):
    """A Qt 6 field below a menu bar, which takes Alt pressed and released alone as the user's call for it."""
    return Field([os.environ["RUNETAB_ALT_ENTRY_TARGET"]], dict(env, RUNETAB_TARGET_MENU_BAR="1"), "Alt entry target")


def ready_to_type(field, press, code="65", character="A"):
    """Types Alt 65 until its A arrives: a field's input context reaches the input method a while after the field
    has shown (Qt's IBus plugin connects in its own time), and keys before that go to the field directly."""
    deadline = time.monotonic() + 30
    while True:
        before = field.text
        press(alt(code))
        try:
            field.wait_for(lambda: field.text == before + character, f"Alt {code}", timeout=1.5)
            break
        except Failure:
            if time.monotonic() > deadline:
                raise
    field.keys.clear()


def run_cases(field, press, cases=CASES, menu=True, again_if_lost=False):
    """Types each case into the field with press(keys) and checks what it added; then Alt+F. With again_if_lost, a
    case none of whose keys reached the field is typed once more: under load a burst of keys at times reaches no
    program at all on the headless desktops (tests/desktops/README.md), which a fault of ours never makes."""
    for name, keys, added in cases:
        before = field.text
        expected = before + added
        press(keys)
        try:
            field.wait_for(lambda: field.text == expected, f"{name}: {expected!r}")
        except Failure:
            if not again_if_lost or field.text != before:
                raise
            press(keys)
            field.wait_for(lambda: field.text == expected, f"{name}, typed again: {expected!r}")
    if any(key[1] == "1" and key[0] in KEYPAD_KEYSYMS for key in field.keys):
        raise Failure(f"{field.title}: a keypad key with Alt reached the field: {field.keys}")
    if menu:
        text, menus = field.text, field.menus
        press(MENU_KEYS)
        field.wait_for(lambda: field.menus == menus + 1, "Alt+F to open the field's menu")
        press(taps(ESCAPE))
        field.settle()
        if field.text != text:
            raise Failure(f"{field.title}: Alt+F typed {field.text[len(text):]!r}")


def type_every_code(field, press, losses_allowed=0):
    """Each of ASCII_CODES alone, then the key after an entry and a held digit, with characters that are no ASCII
    ones: a browser's page tells only its text, so the rest of the table says nothing more there."""
    lost = []
    for code, character in ASCII_CODES:
        before = field.text
        press(alt(code))
        try:
            field.wait_for(lambda: field.text == before + character, f"Alt {code}", timeout=3)
        except Failure:
            if field.text != before:
                raise
            lost.append(code)
    if len(lost) > losses_allowed:
        raise Failure(f"{field.title} typed nothing for Alt {', '.join(lost)}")
    run_cases(field, press, [AFTER_CASE, ("a held digit counts once", alt_held("130"), "é")], menu=False,
              again_if_lost=True)
