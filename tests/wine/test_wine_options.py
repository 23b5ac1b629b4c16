#!/usr/bin/env python3
"""Runetab.exe under Wine: the menu's commands picked from the keyboard (languages, stay on top, the caption bar,
the filter panel, the hint), the hint's tooltip, the About box and Quit."""

import subprocess
import time

from wine_support import Program, centre, check, check_equal, control, main, wait_until

# From the menu bar held by F10 ("File" highlighted): the moves to each item.
STAY_ON_TOP = ("Right", "Down", "Down")
MOVEABLE = ("Right", "Down", "Down", "Down")
SHOW_HINT = ("Right", "Down", "Down", "Down", "Down")
HIDE_FILTERS = ("Right", "Down", "Down", "Down", "Down", "Down")
ENGLISH = ("Right", "Down", "Right", "Down")
ABOUT = ("Right", "Right")
QUIT = ("Down",)
ITALIAN_HINT = "Nel tuo documento, tieni premuto <ALT> mentre digiti il codice numerico con il keypad..."
ENGLISH_HINT = "In your document, keep pressed <ALT> whilst you digit the number code with the keypad..."


def captions(state):
    return sorted(c["text"] for c in state["controls"] if c["class"] in ("Button", "Static"))


def shown_tips(wine):
    return [tip for tip in wine.read("boxes")["tips"] if tip]


def hover_list(program):
    list_box = control(program.state(), "ListBox")
    x, y = centre(list_box)
    for step in range(4):
        subprocess.run(["xdotool", "mousemove", str(x - 10 + step * 5), str(y)], check=True)
        time.sleep(0.05)


def the_window_options_change_frame_size_and_stacking(wine):
    program = Program(wine)
    left, top, _, _ = program.settled()["rect"]
    program.pick(*STAY_ON_TOP)
    program.wait_state("stay on top off", lambda s: not s["topmost"])
    program.pick(*MOVEABLE)
    state = program.wait_state("the caption bar", lambda s: s["caption"] and s["rect"][2:] == [163, 249])
    check_equal(state["rect"][:2], [left, top], "top-left corner kept with the caption bar")
    check_equal(state["topmost"], False, "stacking kept")
    program.pick(*HIDE_FILTERS)
    program.wait_state("filters hidden", lambda s: s["rect"] == [left, top, 163, 155])
    program.pick(*STAY_ON_TOP)
    program.wait_state("stay on top on", lambda s: s["topmost"])
    program.pick(*MOVEABLE)
    state = program.wait_state("no caption bar", lambda s: not s["caption"] and s["rect"][2:] == [155, 123])
    check_equal((state["rect"][:2], state["topmost"]), ([left, top], True), "corner and stay on top kept")
    program.pick(*HIDE_FILTERS)
    program.wait_state("filters shown", lambda s: s["rect"] == [left, top, 155, 218])


def english_changes_every_caption_and_the_hint(wine):
    program = Program(wine)
    program.state()
    program.pick(*ENGLISH)
    state = program.wait_state("English captions", lambda s: "All" in captions(s))
    check_equal(captions(state), sorted([" Characters ", "All", "Wide Only", "Euro €", "Printable Only",
                                         "Chr    Keypad Code"]), "English captions")
    hover_list(program)
    check_equal(wait_until("the hint", lambda: shown_tips(wine), timeout=5), [ENGLISH_HINT], "the English hint")


def the_hint_shows_over_the_list_until_switched_off(wine):
    program = Program(wine)
    program.state()
    hover_list(program)
    check_equal(wait_until("the hint", lambda: shown_tips(wine), timeout=5), [ITALIAN_HINT], "the hint")
    wait_until("the hint to close by itself", lambda: not shown_tips(wine), timeout=6)
    program.pick(*SHOW_HINT)
    hover_list(program)
    time.sleep(1.5)
    check_equal(shown_tips(wine), [], "no hint once switched off")


def about_box_and_quit(wine):
    program = Program(wine)
    program.state()
    program.pick(*ABOUT)
    box = program.box()
    check_equal((box["caption"], box["buttons"], box["icon"]), ("Information", ["OK"], True),
                "About box: caption, button, icon")
    check(any("ASCII Runetab v.2.0" in text and "18/12/2026" in text for text in box["texts"]),
          f"About text: {box['texts']}")
    check_equal(wine.read("window")["enabled"], False, "the window takes no input while the box is open")
    program.press_ok()
    check_equal(wine.read("window")["enabled"], True, "the window takes input again")
    program.pick(*QUIT)
    check_equal(program.wait_exit("after Quit"), 0, "exit code after Quit")
    check_equal(wine.read_settings()["Options"]["OnTop"], "1", "settings saved by Quit")


if __name__ == "__main__":
    main([
        the_window_options_change_frame_size_and_stacking,
        english_changes_every_caption_and_the_hint,
        the_hint_shows_over_the_list_until_switched_off,
        about_box_and_quit,
    ])
