#!/usr/bin/env python3
"""The menu bar from the keyboard, as on Windows: F10 or a tap of Alt gives the bar the keyboard with its first menu
marked, Esc leaves it, the arrows and Enter pick; Alt held for a keypad code is no tap."""

import time

import pyatspi

from e2e_support import Runetab, check, check_equal, children, extents, find, main, pixel, run, screenshot, wait_until

# The keypad's keys as Num Lock off gives them, digits 0 to 9.
KEYPAD = dict(zip("0123456789", ["KP_Insert", "KP_End", "KP_Down", "KP_Next", "KP_Left", "KP_Begin", "KP_Right",
                                 "KP_Home", "KP_Up", "KP_Prior"]))


def start(executable, sandbox):
    program = Runetab(executable, sandbox)
    program.wait_row_count(195)
    window = program.window()
    run("xdotool", "windowactivate", "--sync", str(window))
    wait_until("runetab to have the focus", lambda: run("xdotool", "getwindowfocus").strip() == str(window))
    return program


def keyboard_menu(program):
    """The name of the bar's menu that has the keyboard, or None when the bar has none."""
    bar = find(program.top_level(), pyatspi.ROLE_MENU_BAR)
    focused = [item.name for item in children(bar) if pyatspi.STATE_FOCUSED in set(item.getState().getStates())]
    return focused[0] if focused else None


def marked(program, sandbox, name):
    """Whether the menu of the bar is drawn otherwise than the bar around it: its middle against a point of the bar
    right of the last menu."""
    bar = find(program.top_level(), pyatspi.ROLE_MENU_BAR)
    bar_x, bar_y, bar_width, _ = extents(bar)
    item = program.menu_bar_item(name)
    x, y, width, height = extents(item)
    picture = screenshot(f"{sandbox.root}/bar.png")
    # A point of the item's own background, left of its text, and one of the bar beyond every menu.
    return pixel(picture, x + 2, y + height // 2) != pixel(picture, bar_x + bar_width - 2, bar_y + 2)


def wait_keyboard_menu(program, expected, what):
    wait_until(what, lambda: keyboard_menu(program) == expected, timeout=5)


def f10_and_a_tap_of_alt_mark_the_first_menu_and_esc_leaves(executable, sandbox):
    program = start(executable, sandbox)
    check(not marked(program, sandbox, "File"), "File is marked before any key")
    for keys in (["F10"], ["Alt_L"]):
        run("xdotool", "key", *keys)
        wait_keyboard_menu(program, "File", f"File to have the keyboard after {keys}")
        check(marked(program, sandbox, "File"), f"File has the keyboard after {keys} but shows no mark")
        run("xdotool", "key", "Escape")
        wait_keyboard_menu(program, None, f"the bar to let go of the keyboard after {keys} and Esc")
        check(not marked(program, sandbox, "File"), f"File still marked after {keys} and Esc")
    # Shift+F10 asks for a context menu, which the window has none of.
    run("xdotool", "key", "shift+F10")
    time.sleep(0.5)
    check_equal(keyboard_menu(program), None, "the menu with the keyboard after Shift+F10")


def the_arrows_and_enter_pick_a_command(executable, sandbox):
    program = start(executable, sandbox)
    check(not program.decorated(), "no caption bar at the first start")
    # Opzioni, then its third item, Muovibile.
    run("xdotool", "key", "F10")
    wait_keyboard_menu(program, "File", "File to have the keyboard")
    run("xdotool", "key", "Right")
    wait_keyboard_menu(program, "Opzioni", "Opzioni to have the keyboard")
    run("xdotool", "key", "Down")
    program.wait_menu_open("Opzioni")  # with its first item marked
    run("xdotool", "key", "Down", "Down", "Return")
    wait_until("the caption bar after Muovibile from the keyboard", program.decorated)
    check_equal(program.menu_marks("Opzioni")["Muovibile"], True, "the mark of Muovibile")


def alt_held_for_a_keypad_code_is_no_tap(executable, sandbox):
    program = start(executable, sandbox)
    for code in ("65", "130"):
        run("xdotool", "keydown", "Alt_L", "key", *[KEYPAD[d] for d in code], "keyup", "Alt_L")
        time.sleep(0.5)
        check_equal(keyboard_menu(program), None, f"the menu with the keyboard after Alt {code}")
    run("xdotool", "key", "Num_Lock")
    try:
        run("xdotool", "keydown", "Alt_L", "key", *[KEYPAD[d] for d in "0128"], "keyup", "Alt_L")
        time.sleep(0.5)
        check_equal(keyboard_menu(program), None, "the menu with the keyboard after Alt 0128 with Num Lock on")
    finally:
        run("xdotool", "key", "Num_Lock")


if __name__ == "__main__":
    main([
        f10_and_a_tap_of_alt_mark_the_first_menu_and_esc_leaves,
        the_arrows_and_enter_pick_a_command,
        alt_held_for_a_keypad_code_is_no_tap,
    ])
