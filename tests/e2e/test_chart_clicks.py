#!/usr/bin/env python3
"""The chart as the user switches it: clicks on the radio buttons and the check box, the keyboard,
and type-ahead in the list, also of what dead keys compose. Everything is read back through the
accessibility tree."""

import re
import time

import pyatspi

from e2e_support import (Runetab, center, check, check_equal, children, click, extents, is_checked, is_enabled, key,
                         main, run, states, wait_until)

ALL, EXTENDED, EURO = "Tutti", "Solo Estesi", "Euro \u20ac"
PRINTABLE = "Solo Stampabili"
KEYPAD, KEYBOARD = "Chr    Codice Keypad", "Chr    Codice Tastiera"
EURO_ROWS = ["\u20ac   Ctrl Alt 5", "\u20ac   Ctrl Alt E", "\u20ac   Alt 0128"]

# From the first start (All, printable only) each click gives: the rows' count, first and last row,
# the heading, and whether the check box is checked and enabled.
CLICKS = [
    (PRINTABLE, 255, "\u263a  Alt 1", "\u00a0  Alt 255", KEYPAD, False, True),
    (EXTENDED, 128, "\u00c7  Alt 128", "\u00a0  Alt 255", KEYPAD, False, True),
    (PRINTABLE, 100, "\u00c7  Alt 128", "\u00a0  Alt 255", KEYPAD, True, True),
    (EURO, 3, EURO_ROWS[0], EURO_ROWS[2], KEYBOARD, True, False),
    (ALL, 195, "   Alt 32", "\u00a0  Alt 255", KEYPAD, True, True),
]


def clicks_switch_modes_and_filter(executable, sandbox):
    program = Runetab(executable, sandbox)
    program.wait_row_count(195)
    check(is_checked(program.button(ALL)), "All checked at the first start")
    for name, count, first, last, heading, box_checked, box_enabled in CLICKS:
        program.click_button(name)
        program.wait_row_count(count)
        rows = program.rows()
        check_equal((rows[0], rows[-1]), (first, last), f"first and last row after a click on {name!r}")
        wait_until(f"the heading {heading!r}", lambda: program.heading() == heading)
        box = program.button(PRINTABLE)
        check_equal((is_checked(box), is_enabled(box)), (box_checked, box_enabled),
                    f"check box (checked, enabled) after a click on {name!r}")
        if name != PRINTABLE:
            check(is_checked(program.button(name)), f"{name!r} checked after its click")
        if count == 3:
            check_equal(rows, EURO_ROWS, "the Euro rows")
        if count == 128:
            check("\u00e9  Alt 130" in rows, "the row of code 130 reads as é")


def keyboard_moves_focus_and_toggles_the_filter(executable, sandbox):
    program = Runetab(executable, sandbox)
    program.wait_row_count(195)
    click(*center(program.list().getChildAtIndex(0)))
    # Tab from the list goes to the checked radio button, then to the check box; space toggles it.
    key("Tab")
    wait_until("the focus on 'Tutti'",
               lambda: pyatspi.STATE_FOCUSED in states(program.button(ALL)))
    key("Tab", "space")
    program.wait_row_count(255)
    check(not is_checked(program.button(PRINTABLE)), "check box cleared by the space bar")


def selected_row(program):
    table = program.list().queryTable()
    selected = table.getSelectedRows()
    return table.getAccessibleAt(selected[0], 0).name if len(selected) == 1 else selected


def typing_selects_the_next_row_starting_with_it(executable, sandbox):
    program = Runetab(executable, sandbox)
    program.wait_row_count(195)
    click(*center(program.list().getChildAtIndex(0)))
    wait_until("the first row selected", lambda: selected_row(program) == "   Alt 32")
    for typed, row in [("a", "A  Alt 65"), ("a", "a  Alt 97"), ("a", "A  Alt 65"), ("9", "9  Alt 57")]:
        # Keys typed in quick succession make one search text; a pause starts a new one.
        time.sleep(0.8)
        key(typed)
        wait_until(f"{row!r} selected after typing {typed!r}", lambda: selected_row(program) == row)


def top_row(program):
    """The row shown at the top of the list."""
    list_top = extents(program.list())[1]
    shown = [(extents(row)[1], row.name) for row in children(program.list())]
    return min((y, name) for y, name in shown if y >= list_top - 1)[1]


def a_rebuilt_list_starts_at_its_first_row(executable, sandbox):
    program = Runetab(executable, sandbox)
    program.wait_row_count(195)
    # (what the user picks after scrolling the list to its end, the rows then, the row at the top)
    for name, count, first in [(EXTENDED, 100, "\u00c7  Alt 128"), (PRINTABLE, 128, "\u00c7  Alt 128"),
                               (ALL, 255, "\u263a  Alt 1")]:
        click(*center(program.list().getChildAtIndex(0)))
        key("End")
        wait_until(f"the last row at the bottom before {name!r}", lambda: top_row(program) != program.rows()[0])
        program.click_button(name)
        program.wait_row_count(count)
        wait_until(f"{first!r} at the top after {name!r}", lambda: top_row(program) == first, timeout=3)


def dead_keys_compose_what_type_ahead_looks_for(executable, sandbox):
    layout = re.search(r"layout:\s*(\S+)", run("setxkbmap", "-query")).group(1)
    # A German keyboard, where ^ is a dead key.
    run("setxkbmap", "de")
    try:
        program = Runetab(executable, sandbox)
        program.wait_row_count(195)
        # Clicked again until it takes: a window that the window manager still moves can miss the first click.
        wait_until("the first row selected", lambda: selected_row(program) == "   Alt 32" or
                   click(*center(program.list().getChildAtIndex(0))), interval=0.5)
        # Each search starts below the selected row, without regard to case, as a plain key's does.
        for typed, row in [(("dead_circumflex", "e"), "\u00ea  Alt 136"), (("e",), "E  Alt 69"),
                           (("dead_circumflex", "E"), "\u00ea  Alt 136"), (("dead_circumflex", "e"), "\u00ca  Alt 210")]:
            time.sleep(0.8)
            run("xdotool", "key", *typed)
            wait_until(f"{row!r} selected after typing {typed!r}", lambda: selected_row(program) == row)
    finally:
        run("setxkbmap", layout)


if __name__ == "__main__":
    main([
        clicks_switch_modes_and_filter,
        keyboard_moves_focus_and_toggles_the_filter,
        typing_selects_the_next_row_starting_with_it,
        a_rebuilt_list_starts_at_its_first_row,
        dead_keys_compose_what_type_ahead_looks_for,
    ])
