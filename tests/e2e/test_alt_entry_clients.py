#!/usr/bin/env python3
"""Alt + keypad entry into programs of other toolkits (GTK 3, xterm, Chromium): every code types exactly its
character, none is lost at speed, keys reach the program in the order pressed and no character comes while Alt is
down; keys a killed run borrowed are emptied by the next start."""

import time

import typing_clients
from e2e_support import PATIENCE, RUNNING, Runetab, check, check_equal, main, run, wait_until

# Code page 850's symbols for 1 to 31 and 127, where the codec has control codes.
CP850_SYMBOLS = dict(zip(list(range(1, 32)) + [127], "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼⌂"))


def expected_character(code):
    """What Alt and the code type: code page 850 without a leading zero, 1252 with one; None for nothing."""
    number = int(code) % 256
    if number == 0:
        return None
    if not code.startswith("0"):
        return CP850_SYMBOLS.get(number) or bytes([number]).decode("cp850")
    try:
        character = bytes([number]).decode("cp1252")
    except UnicodeDecodeError:
        return None
    return None if ord(character) < 0x20 or 0x7F <= ord(character) < 0xA0 else character


ALL_CODES = [str(n) for n in range(1, 256)] + ["0" + str(n) for n in range(1, 256)]
QUICK = [("130", "é"), ("0128", "€"), ("201", "╔"), ("1", "☺")]


def keyboard_map():
    return run("xmodmap", "-pke")


class Ending:
    """Ends runetab as a user would once the case is over, so that it gives back the keys it borrowed (the cases
    after it, in this file and others, compare the keyboard map with the one they found)."""

    def __init__(self, program):
        self.program = program

    def kill(self):
        if self.program.running():
            self.program.terminate()
            self.program.wait_exit()


def start(executable, sandbox):
    program = Runetab(executable, sandbox)
    RUNNING.append(Ending(program))
    # Every client reads the keyboard map again on each change, the window manager too: after a sweep of every code
    # it may take some seconds before it maps a new window.
    program.window(timeout=60)
    # The entry starts with the first show, on a thread of its own.
    keyboard = typing_clients.Keyboard()
    try:
        wait_until("the Alt + keypad entry to take its keys", keyboard.entry_has_its_keys)
    finally:
        keyboard.close()
    return program


def field_of(kind):
    if not typing_clients.available(kind):
        raise AssertionError(f"{kind} is not installed: scripts/install-deps.sh installs it")
    field = typing_clients.FIELDS[kind]()
    RUNNING.append(field)
    return field


def sweep(executable, sandbox, kind):
    """Every code, one after the other, each typed at full speed and awaited, the field's whole text judged after
    each. A character that has not come after a while may only be late: a plain key typed behind it tells, since
    the grab keeps keys in the order pressed. Once that key is in, a character still missing is lost, and only then
    is the code typed again, so a retype never doubles; more than two lost fail (the 200 quick entries count what
    is lost)."""
    start(executable, sandbox)
    field = field_of(kind)
    keyboard = typing_clients.Keyboard()
    expected = ""
    lost = []
    for code in ALL_CODES:
        character = expected_character(code)
        keyboard.alt_code(code)
        while character is not None:
            try:
                field.wait_for(lambda: len(field.text) > len(expected), f"Alt {code}", timeout=3)
            except typing_clients.Failure:
                pass
            else:
                check(field.text == expected + character,
                      f"{field.name}: Alt {code} should type {character!r} (U+{ord(character):04X}); "
                      f"the field ends in {field.text[-3:]!r}")
                expected += character
                break
            marker = "y" if character == "x" else "x"
            keyboard.tap(keyboard.code(marker))
            keyboard.sync()
            field.wait_for(lambda: field.text.endswith(marker) and len(field.text) > len(expected),
                           f"the {marker} typed behind Alt {code}", timeout=PATIENCE)
            if field.text == expected + character + marker:
                expected += character + marker
                break
            check(field.text == expected + marker,
                  f"{field.name}: Alt {code} and then {marker} should type {character + marker!r}; "
                  f"the field ends in {field.text[-4:]!r}")
            expected += marker
            lost.append(code)
            check(len(lost) <= 2, f"{field.name}: Alt {', '.join(lost)} typed nothing")
            keyboard.alt_code(code)
    field.settle(0.3)
    check_equal(field.text, expected, f"{field.name}'s text after every code")
    if lost:
        print(f"note: {field.name} got nothing for Alt {', '.join(lost)} the first time")


def every_code_types_its_character_in_gtk3(executable, sandbox):
    sweep(executable, sandbox, "gtk3")


def every_code_types_its_character_in_xterm(executable, sandbox):
    sweep(executable, sandbox, "xterm")


def none_of_200_quick_entries_is_lost_in_chromium(executable, sandbox):
    start(executable, sandbox)
    field = field_of("chromium")
    keyboard = typing_clients.Keyboard()
    expected = ""
    for i in range(200):
        code, character = QUICK[i % len(QUICK)]
        keyboard.alt_code(code, gap_ms=12)
        expected += character
        time.sleep(0.012)
    # Judged once a plain key typed behind them is in: the grab keeps keys in the order pressed, so what is missing
    # then is lost, not late.
    keyboard.tap(keyboard.x)
    keyboard.sync()
    field.wait_for(lambda: field.text.endswith("x"), "the x typed behind the 200 entries", timeout=PATIENCE)
    field.settle(0.5)
    check_equal(field.text, expected + "x", "Chromium's text after 200 quick entries")


def keys_reach_the_program_in_the_order_pressed(executable, sandbox):
    """All in one go, nothing between the keys: letters before and after each entry, entries back to back, and
    an Alt shortcut of the program's own around an entry. xterm shows a character typed with Alt down as Escape and
    the character."""
    start(executable, sandbox)
    keyboard = typing_clients.Keyboard()
    x, y = keyboard.code("x"), keyboard.code("y")
    burst = []
    expected = ""
    for i in range(40):
        code, character = QUICK[i % len(QUICK)]
        burst += [(x, True), (x, False)] + keyboard.alt_code_events(code) + [(y, True), (y, False)]
        expected += "x" + character + "y"
    for i in range(40):
        code, character = QUICK[i % len(QUICK)]
        burst += keyboard.alt_code_events(code)
        expected += character
    for kind in ["xterm", "gtk3", "chromium"]:
        field = field_of(kind)
        keyboard.send(burst)
        field.wait_for(lambda: len(field.text) >= len(expected), "every key of the burst", timeout=20)
        field.settle(0.5)
        check_equal(field.text, expected, f"{field.name}'s text after the burst")
        field.stop()


def keys_a_killed_run_borrowed_are_emptied_by_the_next_start(executable, sandbox):
    program = start(executable, sandbox)
    before = keyboard_map()
    field = field_of("xterm")
    keyboard = typing_clients.Keyboard()
    keyboard.alt_code("130")
    field.wait_for(lambda: field.text == "é", "Alt 130")
    check(keyboard_map() != before, "a key is borrowed for é")
    program.kill()
    check(keyboard_map() != before, "the killed run could not give its key back")
    check("_RUNETAB_BORROWED_KEYS(CARDINAL) = " in run("xprop", "-root", "_RUNETAB_BORROWED_KEYS"),
          "the killed run's keys are named on the root window")
    start(executable, sandbox)
    wait_until("the keyboard map as it was before the killed run", lambda: keyboard_map() == before)
    field.focus()
    keyboard.alt_code("130")
    field.wait_for(lambda: field.text == "éé", "Alt 130 from the new run")


if __name__ == "__main__":
    main([
        none_of_200_quick_entries_is_lost_in_chromium,
        keys_reach_the_program_in_the_order_pressed,
        every_code_types_its_character_in_gtk3,
        every_code_types_its_character_in_xterm,
        # Last: it waits for the window manager to have caught up with the sweeps' changes of the map.
        keys_a_killed_run_borrowed_are_emptied_by_the_next_start,
    ])
