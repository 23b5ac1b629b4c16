#!/usr/bin/env python3
"""Runetab.exe under Wine: the modes and the printable filter by mouse and keyboard, and each row's glyph against
Wine's own MultiByteToWideChar (code page 850, and 1252 for the Euro rows)."""

import time

from wine_support import Program, centre, chart_row, check_equal, click, control, key, main, rows

EURO_ROWS = ["€   Ctrl Alt 5", "€   Ctrl Alt E", "€   Alt 0128"]


def printable(code):
    return 32 <= code <= 126 or (code >= 128 and not 0x2500 <= ord(bytes([code]).decode("cp850")) <= 0x259F)


def checks(state):
    return {c["text"]: c["checked"] for c in state["controls"] if "checked" in c and c["text"] != " Caratteri "}


def click_control(program, text):
    click(*centre(control(program.state(), "Button", text)))
    time.sleep(0.4)


def clicks_switch_the_modes_and_the_filter(wine):
    program = Program(wine)
    program.state()
    click_control(program, "Solo Estesi")
    state = program.wait_state("the extended printable rows", lambda s: len(rows(s)) == 100)
    check_equal(rows(state), [chart_row(code) for code in range(128, 256) if printable(code)], "extended, printable")
    check_equal(checks(state), {"Tutti": 0, "Solo Estesi": 1, "Euro €": 0, "Solo Stampabili": 1}, "marks")
    click_control(program, "Solo Stampabili")
    state = program.wait_state("every extended row", lambda s: len(rows(s)) == 128)
    check_equal(rows(state), [chart_row(code) for code in range(128, 256)], "extended, every code")
    click_control(program, "Euro €")
    state = program.wait_state("the Euro rows", lambda s: len(rows(s)) == 3)
    check_equal(rows(state), EURO_ROWS, "Euro rows")
    check_equal(control(state, "Static")["text"], "Chr    Codice Tastiera", "Euro heading")
    check_equal(control(state, "Button", "Solo Stampabili")["enabled"], False, "the filter is disabled in Euro mode")
    check_equal(wine.read("glyphs"), {"checked": 3, "mismatches": {}}, "Euro rows against MultiByteToWideChar(1252)")
    click_control(program, "Tutti")
    state = program.wait_state("every row", lambda s: len(rows(s)) == 255)
    check_equal(rows(state), [chart_row(code) for code in range(1, 256)], "all codes, every code")
    check_equal(wine.read("glyphs"), {"checked": 255, "mismatches": {}}, "rows against MultiByteToWideChar(850)")


def keys_move_the_focus_and_enter_the_modes(wine):
    program = Program(wine)
    program.activate()
    key("Tab")
    state = program.wait_state("the focus on Tutti", lambda s: control(s, "Button", "Tutti")["focused"])
    key("Down")
    state = program.wait_state("Solo Estesi entered", lambda s: len(rows(s)) == 100)
    check_equal(checks(state)["Solo Estesi"], 1, "the radio button reached by an arrow is checked")
    key("Tab")
    program.wait_state("the focus on the check box", lambda s: control(s, "Button", "Solo Stampabili")["focused"])
    key("space")
    state = program.wait_state("every extended row", lambda s: len(rows(s)) == 128)
    check_equal(checks(state)["Solo Stampabili"], 0, "Space cleared the check box")
    key("Tab")
    program.wait_state("the focus back on the list", lambda s: control(s, "ListBox")["focused"])


if __name__ == "__main__":
    main([
        clicks_switch_the_modes_and_the_filter,
        keys_move_the_focus_and_enter_the_modes,
    ])
