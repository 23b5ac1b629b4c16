#!/usr/bin/env python3
"""Runetab.exe under Wine: its first start, the one-copy guard (this user's copy of this program, brought forward
by a second start) and the close that saves."""

import os
import shutil
import subprocess
import time

from wine_support import (Failure, Program, check, check_equal, chart_row, control, main, rows, wait_until)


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


def second_copy_brings_the_first_forward_and_ends_with_exit_0(wine):
    """Minimised, or behind another program's window: a second start restores the first copy's window and brings
    it to the front, in its place, and ends with 0."""
    wine.write_settings("[Options]\nOnTop=0\n")
    first = Program(wine)
    before = first.settled()
    for hidden_by in ("minimise", "another window"):
        if hidden_by == "minimise":
            wine.send("minimize")
            first.wait_state("the window minimised", lambda s: s["minimized"])
        else:
            notepad = subprocess.Popen([wine.wine, "notepad"], env=wine.env, stdin=subprocess.DEVNULL,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            first.wait_state("another window in front", lambda s: not s["foreground"])
        second = Program(wine)
        check_equal(second.wait_exit("after its start", timeout=10), 0, f"{hidden_by}: exit code of the second copy")
        state = first.wait_state(f"{hidden_by}: the first copy's window in front",
                                 lambda s: not s["minimized"] and s["foreground"])
        check(first.running(), f"{hidden_by}: the first copy still runs")
        check_equal(state["rect"], before["rect"], f"{hidden_by}: the first copy's window in its place")
    notepad.kill()
    notepad.wait()


def hold(wine, command):
    """A reader that holds what the command names for half a minute, once it says so. The objects of a process just
    ended may take a moment to go, and a Wine process on a loaded machine may fail to start: a few tries."""
    for _ in range(3):
        holder = wine.start("wine_reader.exe", command, "30000", stdout=subprocess.PIPE)
        if holder.stdout.readline().strip() == b'{"held":true}':
            return holder
        holder.kill()
        holder.wait()
        time.sleep(0.5)
    raise Failure(f"{command}: the reader never held it")


def only_a_copy_of_this_program_keeps_it_out(wine):
    """An event or a mutex of the earlier versions' generic name "MyAppName" alone keeps nobody out; that mutex
    with a window of the program of this user's, as an earlier version runs, does, and that window comes forward."""
    for command in ("hold-event", "hold-mutex"):
        holder = hold(wine, command)
        program = Program(wine)
        check(program.state()["found"], f"{command}: the window shown")
        wine.send("close")
        check_equal(program.wait_exit(f"{command}: after the close"), 0, f"{command}: exit code")
        holder.kill()
        holder.wait()
    earlier = hold(wine, "earlier-copy")
    program = Program(wine)
    check_equal(program.wait_exit("while an earlier version runs", timeout=10), 0, "exit code")
    window = wine.read("window")
    check_equal((window["text"], window["minimized"], window["foreground"]), ("Earlier copy", False, True),
                "the earlier version's window restored and in front, and no other")
    earlier.kill()
    earlier.wait()


def a_dll_put_beside_the_exe_is_never_loaded(wine):
    """The zip's runetab.exe unpacked in a folder (Downloads, say: not the prefix's, which is the Unix home), with a
    UxTheme.dll that is not the system's beside it, and Wine told to prefer a DLL found on the search path to its
    own: the program loads the system's."""
    downloads = os.path.join(wine.prefix, "drive_c", "Unpacked", "runetab")
    os.makedirs(downloads)
    shutil.copy(wine.exe("runetab.exe"), downloads)
    shutil.copy(os.path.join(wine.bin_dir, "planted", "UxTheme.dll"), downloads)
    env = dict(wine.env, WINEDLLOVERRIDES=wine.env["WINEDLLOVERRIDES"] + ";uxtheme=n,b")
    process = subprocess.Popen([wine.wine, os.path.join(downloads, "runetab.exe")], env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wait_until("the window of the unpacked copy", lambda: process.poll() is None and
                   wine.read("window")["found"] and wine.read("window")["visible"])
        wine.send("close")
        check_equal(process.wait(timeout=30), 0, "exit code after the close")
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    loaded = [open(os.path.join(downloads, name), "rb").read().decode("utf-16-le") for name in os.listdir(downloads)
              if name.lower() == "uxtheme.dll.loaded"]
    check(not loaded, f"the UxTheme.dll beside runetab.exe left alone (loaded by {loaded})")
    shutil.rmtree(downloads)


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
        second_copy_brings_the_first_forward_and_ends_with_exit_0,
        only_a_copy_of_this_program_keeps_it_out,
        a_dll_put_beside_the_exe_is_never_loaded,
        closing_saves_the_eight_keys_and_exits_0,
    ])
