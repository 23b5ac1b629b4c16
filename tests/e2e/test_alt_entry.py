#!/usr/bin/env python3
"""Alt + keypad entry: while runetab runs, Alt held with a code on the numeric keypad types the character in
another program's text field; nothing else is taken from it, and nothing at all once runetab has ended."""

import os
import queue
import signal
import subprocess
import threading
import time

from e2e_support import RUNNING, Failure, Runetab, Sandbox, check, check_equal, main, run, wait_until
from typing_clients import Keyboard

TARGET = os.environ.get("RUNETAB_ALT_ENTRY_TARGET", "")
# The keypad's keys under the names they have with Num Lock off, which need no modifier to press.
KEYPAD = ["KP_Insert", "KP_End", "KP_Down", "KP_Next", "KP_Left", "KP_Begin", "KP_Right", "KP_Home", "KP_Up",
          "KP_Prior"]
ALT_KEYSYM = "ffe9"


class Target:
    """The other program: a text field that reports each key press and text change on its output."""

    def __init__(self, stall_ms=0):
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", RUNETAB_TARGET_STALL_MS=str(stall_ms))
        env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
        self.process = subprocess.Popen([TARGET], env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True, encoding="utf-8")
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()
        self.text = ""
        self.keys = []
        self.shortcuts = 0
        self.pid = self.process.pid
        RUNNING.append(self)
        self.wait_for(lambda: self.ready, "the target's window")
        self.window = wait_until("the target's window", lambda: run(
            "xdotool", "search", "--pid", str(self.pid), "--name", "^Alt entry target$").split()[0])
        self.focus()

    ready = False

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
            self.text = rest.partition(" ")[2]
        elif kind == "shortcut":
            self.shortcuts += 1

    def settle(self, quiet=0.4):
        """Takes in what the target reported until it has been quiet for a while."""
        while True:
            try:
                self._take(self.lines.get(timeout=quiet))
            except queue.Empty:
                return

    def wait_for(self, condition, what, timeout=10.0):
        deadline = time.monotonic() + timeout
        while not condition():
            left = deadline - time.monotonic()
            if left <= 0:
                raise Failure(f"timed out waiting for {what}; text {self.text!r}, keys {self.keys[-6:]}")
            try:
                self._take(self.lines.get(timeout=left))
            except queue.Empty:
                pass

    def focus(self):
        run("xdotool", "windowactivate", "--sync", self.window)
        wait_until("the target to have the focus", lambda: run("xdotool", "getwindowfocus").strip() == self.window)

    def running(self):
        return self.process.poll() is None

    def kill(self):
        if self.running():
            self.process.kill()
            self.process.wait()


def alt_code(code):
    """Alt held while the code's digits are typed on the keypad, then released."""
    run("xdotool", "keydown", "Alt_L", "key", *[KEYPAD[int(d)] for d in code], "keyup", "Alt_L")


def keyboard_map():
    return run("xmodmap", "-pke")


def start(executable, sandbox):
    program = Runetab(executable, sandbox)
    program.window()
    # The entry starts with the first show, on a thread of its own.
    keyboard = Keyboard()
    try:
        wait_until("the Alt + keypad entry to take its keys", keyboard.entry_has_its_keys)
    finally:
        keyboard.close()
    return program


# code typed, character expected: with and without the leading zero, the control codes' symbols, box drawing,
# codes above 255, and characters the keyboard map has (with and without Shift) or lacks.
CODES = [
    ("130", "é"), ("0233", "é"), ("0128", "€"), ("128", "Ç"), ("1", "☺"), ("31", "▼"), ("127", "⌂"),
    ("176", "░"), ("201", "╔"), ("219", "█"), ("65", "A"), ("97", "a"), ("321", "A"), ("0321", "A"), ("255", "\u00a0"),
]


def codes_type_their_characters(executable, sandbox):
    before = keyboard_map()
    program = start(executable, sandbox)
    target = Target()
    typed = ""
    for code, character in CODES:
        alt_code(code)
        typed += character
        target.wait_for(lambda: target.text == typed, f"Alt {code} to type {character!r}")
    check(all(key[0] not in KEYPAD for key in target.keys), "no keypad key reached the target")
    check(keyboard_map() != before, "the keys borrowed stay on the map while runetab runs")
    # With Caps Lock and Num Lock on, the same keys type the same characters.
    run("xdotool", "key", "Caps_Lock", "key", "Num_Lock")
    try:
        for code, character in [("130", "é"), ("97", "a"), ("0128", "€")]:
            alt_code(code)
            typed += character
            target.wait_for(lambda: target.text == typed, f"Alt {code} with Caps Lock and Num Lock on")
    finally:
        run("xdotool", "key", "Caps_Lock", "key", "Num_Lock")
    program.terminate()
    check_equal(program.wait_exit(), 0, "exit code")
    check_equal(keyboard_map(), before, "the keyboard map after the end")


def other_keys_reach_the_target(executable, sandbox):
    start(executable, sandbox)
    target = Target()
    # Alt alone: nothing typed, Alt's press reached the target.
    run("xdotool", "keydown", "Alt_L", "keyup", "Alt_L")
    target.settle()
    check_equal(target.text, "", "text after Alt alone")
    check_equal(target.keys[-1], (ALT_KEYSYM, "1"), "last key the target saw after Alt alone")
    # Another program's Alt shortcut.
    run("xdotool", "key", "alt+f")
    target.wait_for(lambda: target.shortcuts == 1, "the target's Alt+F")
    # Another key during an entry ends it and reaches the target; nothing is typed.
    run("xdotool", "keydown", "Alt_L", "key", "KP_End", "KP_Next", "key", "x", "keyup", "Alt_L")
    target.settle()
    check_equal(target.keys[-1], ("78", "1"), "the key that ended the entry, as the target saw it")
    # The field itself takes Alt+x as x; the entry added nothing.
    check_equal(target.text, "x", "text after an entry ended by another key")
    # Plain keypad digits type digits.
    run("xdotool", "key", "Num_Lock", "key", "KP_1", "KP_2", "KP_0", "key", "Num_Lock")
    target.wait_for(lambda: target.text == "x120", "plain keypad digits")


def a_slow_receiver_gets_its_character(executable, sandbox):
    start(executable, sandbox)
    target = Target(stall_ms=600)
    for code, character in [("130", "é"), ("201", "╔")]:
        text = target.text
        alt_code(code)
        target.wait_for(lambda: target.text == text + character, f"Alt {code} in a slow target")


def its_own_window_keeps_its_keys(executable, sandbox):
    program = start(executable, sandbox)
    target = Target()
    run("xdotool", "windowactivate", "--sync", str(program.window()))
    wait_until("runetab to have the focus", lambda: run("xdotool", "getwindowfocus").strip() == str(program.window()))
    alt_code("130")
    time.sleep(0.5)
    check(program.running(), "runetab still runs")
    target.focus()
    alt_code("65")
    target.wait_for(lambda: target.text == "A", "the next entry, typed in the target only")


def no_key_is_taken_after_the_end(executable, sandbox):
    before = keyboard_map()
    program = start(executable, sandbox)
    target = Target()
    alt_code("130")
    target.wait_for(lambda: target.text == "é", "Alt 130 while runetab runs")
    program.terminate()
    check_equal(program.wait_exit(), 0, "exit code")
    check_equal(keyboard_map(), before, "the keyboard map after the end")
    count = len(target.keys)
    alt_code("130")
    target.wait_for(lambda: len(target.keys) >= count + 4, "the keys of Alt 1 3 0 at the target")
    check_equal([key[1] for key in target.keys[count + 1:count + 4]], ["1", "1", "1"], "keypad keys came with Alt")
    target.settle()
    check("é" not in target.text[1:], f"nothing typed after the end: {target.text!r}")


def a_held_digit_counts_once(executable, sandbox):
    # Held past the server's repeat delay, as in Alt 6 with 5 held (65, A) and Alt 1 3 with 0 held (130, é).
    start(executable, sandbox)
    target = Target()
    typed = ""
    for code, character in [("65", "A"), ("130", "é")]:
        held = KEYPAD[int(code[-1])]
        run("xdotool", "keydown", "Alt_L", "key", *[KEYPAD[int(d)] for d in code[:-1]], "keydown", held,
            "sleep", "0.9", "keyup", held, "keyup", "Alt_L")
        typed += character
        target.wait_for(lambda: target.text == typed, f"Alt {code} with its last digit held to type {character!r}")
    check(target.text == typed, f"nothing more was typed: {target.text!r}")


def keys_held_by_another_program(executable, sandbox):
    first = start(executable, sandbox)
    second = Runetab(executable, Sandbox("second"))
    second.window()
    wait_until("the second copy's notice", lambda: "another program holds those keys" in second.output())
    target = Target()
    alt_code("130")
    target.wait_for(lambda: target.text == "é", "Alt 130 typed by the copy that holds the keys")
    check(second.running() and first.running(), "both copies run")


def key_of(keysym):
    """The key code that has the keysym in the keyboard map now."""
    for line in keyboard_map().splitlines():
        code, _, symbols = line.partition("=")
        if keysym in symbols.split():
            return int(code.split()[1])
    raise Failure(f"no key has {keysym}")


def keyboard_map_changes_are_followed(executable, sandbox):
    """A desktop loads a new keymap at each switch of input source, which takes the characters off the borrowed
    keys, and xmodmap moves the keypad's digits: every entry still types its character."""
    start(executable, sandbox)
    target = Target()
    typed = ""

    def type_codes(when):
        nonlocal typed
        # Two characters no layout here has, and one that French has on a key of its own.
        for code, character in [("0128", "€"), ("184", "©"), ("130", "é")]:
            alt_code(code)
            typed += character
            target.wait_for(lambda: target.text == typed, f"Alt {code} to type {character!r} {when}")

    try:
        for before, after in [("us", "us"), ("us", "de"), ("us", "fr"), ("de", "us")]:
            run("setxkbmap", before)
            type_codes(f"with {before}")
            run("setxkbmap", after)
            type_codes(f"after {before} -> {after}")
        run("setxkbmap", "us")
        keyboard = Keyboard()
        one, three = key_of("KP_End"), key_of("KP_Next")
        run("xmodmap", "-e", f"keycode {one} = KP_Next KP_3", "-e", f"keycode {three} = KP_End KP_1")
        alt_code("130")
        typed += "é"
        target.wait_for(lambda: target.text == typed, "Alt 1 3 0 with KP_1 and KP_3 swapped")
        # KP_1's key made a letter: Alt with it is the target's, as Alt+a.
        run("xmodmap", "-e", f"keycode {three} = a A")
        keyboard.send([(keyboard.alt, True), (three, True), (three, False), (keyboard.alt, False)])
        typed += "a"
        target.wait_for(lambda: target.text == typed, "Alt with the key that was KP_1's, now a letter")
        keyboard.close()
    finally:
        run("setxkbmap", "us")


def a_stopped_program_gives_the_keyboard_back(executable, sandbox):
    """Stopped in the middle of an entry, when it holds the keyboard of every program, runetab has it given back all
    the same; once it goes on, the entry works again."""
    before = keyboard_map()
    program = start(executable, sandbox)
    target = Target()
    keyboard = Keyboard()
    alt_code("130")
    target.wait_for(lambda: target.text == "é", "Alt 130 before the stop")
    keyboard.send([(keyboard.alt, True), (keyboard.digits[1], True)])
    time.sleep(0.5)  # the entry has the keyboard
    os.kill(program.pid, signal.SIGSTOP)
    try:
        keyboard.send([(keyboard.digits[1], False), (keyboard.alt, False), (keyboard.x, True), (keyboard.x, False)])
        target.wait_for(lambda: target.text.endswith("x"), "a key typed while runetab is stopped")
    finally:
        os.kill(program.pid, signal.SIGCONT)
    typed = target.text
    for _ in range(20):
        alt_code("0128")
        try:
            target.wait_for(lambda: target.text == typed + "€", "Alt 0128 after the stop", timeout=1)
            break
        except Failure:
            target.settle()
            typed = target.text
    check_equal(target.text, typed + "€", "the entry after runetab went on")
    program.terminate()
    check_equal(program.wait_exit(), 0, "exit code")
    check_equal(keyboard_map(), before, "the keyboard map after the end")


def children_of(pid):
    found = []
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/children") as children:
            found += [int(child) for child in children.read().split()]
    return found


def the_watch_ending_ends_nothing_else(executable, sandbox):
    """The process that watches the entry for stalls is killed: runetab and its entry go on."""
    program = start(executable, sandbox)
    target = Target()
    watches = wait_until("the entry's watch", lambda: children_of(program.pid))
    for watch in watches:
        os.kill(watch, signal.SIGKILL)
    for code, character in [("130", "é"), ("0128", "€")]:
        typed = target.text + character
        alt_code(code)
        target.wait_for(lambda: target.text == typed, f"Alt {code} with the watch gone")
    check(program.running(), "runetab still runs")
    program.terminate()
    check_equal(program.wait_exit(), 0, "exit code")


if __name__ == "__main__":
    check(os.access(TARGET, os.X_OK), "RUNETAB_ALT_ENTRY_TARGET names no program")
    main([
        codes_type_their_characters,
        other_keys_reach_the_target,
        a_slow_receiver_gets_its_character,
        its_own_window_keeps_its_keys,
        no_key_is_taken_after_the_end,
        keys_held_by_another_program,
        a_held_digit_counts_once,
        keyboard_map_changes_are_followed,
        a_stopped_program_gives_the_keyboard_back,
        the_watch_ending_ends_nothing_else,
    ])
