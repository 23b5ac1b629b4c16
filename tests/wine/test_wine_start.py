#!/usr/bin/env python3
"""Runetab.exe under Wine: its first start, the one-copy guard (the named mutex) and the close that saves."""

import subprocess

from wine_support import (Program, check, check_equal, chart_row, control, main, rows)


def printable(code):
    return 32 <= code <= 126 or (code >= 128 and not 0x2500 <= ord(bytes([code]).decode("cp850")) <= 0x259F)


def first_start_at_the_top_right_with_the_printable_chart(wine):
    program = Program(wine)
    state = program.settled()
    screen_width, _ = state["screen"]
    check_equal(state["rect"], [screen_width - 155, 0, 155, 218], "outer rectangle: top right, 155 by 218")
    check_equal((state["caption"], state["topmost"], state["text"]), (False, True, "ASCII Runetab"),
                "no caption bar, on top, the caption")
    check_equal(control(state, "Static")["text"], "Chr    Codice Keypad", "heading")
    check_equal(rows(state), [chart_row(code) for code in range(1, 256) if printable(code)],
                "rows: all codes, printable only")
    captions = {c["text"]: c.get("checked") for c in state["controls"] if c["class"] == "Button"}
    check_equal(captions, {" Caratteri ": 0, "Tutti": 1, "Solo Estesi": 0, "Euro €": 0, "Solo Stampabili": 1},
                "captions and check marks of the filter group")
    check(control(state, "ListBox")["focused"], "the list has the focus")
    check_equal(wine.read("glyphs")["mismatches"], {}, "rows against MultiByteToWideChar(850)")


def second_copy_ends_at_once_with_exit_0(wine):
    first = Program(wine)
    before = first.settled()
    second = Program(wine)
    check_equal(second.wait_exit("after its start", timeout=10), 0, "exit code of the second copy")
    check(first.running(), "the first copy still runs")
    check_equal(first.settled()["rect"], before["rect"], "the first copy's window")


def any_object_named_like_the_mutex_keeps_it_out(wine):
    holder = wine.start("wine_reader.exe", "hold-event", "15000", stdout=subprocess.PIPE)
    check_equal(holder.stdout.readline().strip(), b'{"held":true}', "an event named MyAppName")
    program = Program(wine)
    check_equal(program.wait_exit("while the event exists", timeout=10), 0, "exit code")
    check_equal(wine.read("window")["found"], False, "no window")
    holder.kill()
    holder.wait()


def closing_saves_the_eight_keys_and_exits_0(wine):
    program = Program(wine)
    state = program.state()
    wine.send("close")
    check_equal(program.wait_exit("after the close"), 0, "exit code after the close")
    screen_width = state["screen"][0]
    check_equal(wine.read_settings(), {
        "Options": {"Stamp": "1", "All": "1", "Move": "0", "OnTop": "1", "Language": "0"},
        "Screen": {"Hide": "218", "Left": str(screen_width - 155), "Top": "0"},
    }, "%APPDATA%\\Runetab.ini after the close")


if __name__ == "__main__":
    main([
        first_start_at_the_top_right_with_the_printable_chart,
        second_copy_ends_at_once_with_exit_0,
        any_object_named_like_the_mutex_keeps_it_out,
        closing_saves_the_eight_keys_and_exits_0,
    ])
