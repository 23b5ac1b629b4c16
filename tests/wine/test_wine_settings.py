#!/usr/bin/env python3
"""Runetab.exe under Wine: the settings in %APPDATA%\\Runetab.ini brought back, the one read of an earlier
version's file in the Windows directory, the reset of damaged settings, and every other way out saving them."""

import os
import subprocess

from wine_support import APPLICATION_TITLE, WINDOW_TITLE, Program, check, check_equal, control, main, rows, wait_until

STORED = """[Options]
Stamp=0
All=0
Move=1
OnTop=0
Language=1
[Screen]
Hide=155
Left=100
Top=50
"""


def checks(state):
    return {c["text"]: c["checked"] for c in state["controls"] if "checked" in c and c["class"] == "Button"}


def a_stored_state_comes_back(wine):
    wine.write_settings(STORED)
    program = Program(wine)
    program.wait_state("the stored state", lambda s: s["caption"])
    state = program.settled()
    check_equal((state["rect"], state["topmost"]), ([100, 50, 163, 155], False), "place, size and stacking")
    check_equal(checks(state), {" Characters ": 0, "All": 0, "Wide Only": 1, "Euro €": 0, "Printable Only": 0},
                "English captions and the stored mode and filter")
    check_equal(len(rows(state)), 128, "every extended code")
    wine.send("close")
    check_equal(program.wait_exit("after the close"), 0, "exit code")
    check_equal(wine.read_settings()["Screen"], {"Hide": "155", "Left": "100", "Top": "50"}, "saved again")


def an_earlier_versions_file_is_read_once(wine):
    earlier = "[Options]\nLanguage=1\n[Old]\nKept=yes\n"
    wine.write_settings(earlier, wine.windows_settings)
    program = Program(wine)
    state = program.state()
    check("All" in [c["text"] for c in state["controls"]], "English from the Windows directory's file")
    wine.send("close")
    check_equal(program.wait_exit("after the close"), 0, "exit code")
    settings = wine.read_settings()
    check_equal((settings["Options"]["Language"], settings["Old"]), ("1", {"Kept": "yes"}),
                "carried over to %APPDATA%")
    with open(wine.windows_settings, encoding="cp1252") as old:
        check_equal(old.read(), earlier, "the earlier file left as it was")
    wine.write_settings("[Options]\nLanguage=0\n", wine.windows_settings)
    program = Program(wine)
    check("All" in [c["text"] for c in program.state()["controls"]], "the settings directory's file wins")


def a_damaged_height_resets_the_settings(wine):
    wine.write_settings("[Other]\nKeep=1\n[Options]\nMove=1\n[Screen]\nHide=100\n")
    program = Program(wine)
    box = program.box(timeout=20)
    check_equal((box["caption"], box["texts"], box["icon"], box["buttons"]),
                (APPLICATION_TITLE, ["Errore IniFile - Ripristinati settaggi default - Riaprire il programma!"],
                 False, ["OK"]), "the plain box")
    program.press_ok()
    check_equal(program.wait_exit("after the box"), 0, "exit code after the reset")
    check_equal(wine.read_settings(), {"Other": {"Keep": "1"}}, "both sections erased, nothing saved")


def a_window_dragged_by_its_caption_bar_keeps_its_new_place(wine):
    wine.write_settings("[Options]\nMove=1\n")
    program = Program(wine)
    left, top, width, _ = program.settled()["rect"]
    # The caption bar is the window manager's, just above the window's X window, whose top is that of the menu
    # bar; the rectangle Wine 10 gives counts the frame by Windows' metrics, 9 px taller than openbox's.
    x_window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{WINDOW_TITLE}$"], check=True,
                              capture_output=True, text=True).stdout.split()[0]
    info = subprocess.run(["xwininfo", "-id", x_window], check=True, capture_output=True, text=True).stdout
    caption_y = int(info.split("Absolute upper-left Y:")[1].split()[0]) - 10
    subprocess.run(["xdotool", "mousemove", str(left + width // 2), str(caption_y), "mousedown", "1"], check=True)
    for step in range(1, 11):
        subprocess.run(["xdotool", "mousemove", str(left + width // 2 - 30 * step), str(caption_y + 10 * step)],
                       check=True)
    subprocess.run(["xdotool", "mouseup", "1"], check=True)
    program.wait_state("the window moved", lambda s: s["rect"][:2] != [left, top])
    moved = program.settled()
    wine.send("close")
    check_equal(program.wait_exit("after the close"), 0, "exit code")
    screen = wine.read_settings()["Screen"]
    check_equal([int(screen["Left"]), int(screen["Top"])], moved["rect"][:2], "the new place saved")


def a_minimised_window_saves_its_place_on_the_screen(wine):
    for way in ("sysclose", "endsession"):
        wine.write_settings(STORED)
        program = Program(wine)
        program.wait_state("the stored place", lambda s: s["rect"][:2] == [100, 50])
        program.settled()
        wine.send("minimize")
        program.wait_state("the window minimised", lambda s: s["rect"][0] < -1000)
        wine.send(way)
        check_equal(program.wait_exit(f"after {way}"), 0, f"exit code after {way}")
        check_equal(wine.read_settings()["Screen"], {"Hide": "155", "Left": "100", "Top": "50"},
                    f"the place before the minimise saved after {way}")


def every_way_out_saves_and_exits_0(wine):
    for way in ("endsession", "sysclose", "alt+F4"):
        wine.clear_settings()
        program = Program(wine)
        program.state()
        if way == "alt+F4":
            program.activate()
            subprocess.run(["xdotool", "key", "alt+F4"], check=True)
        else:
            answer = wine.send(way)
            if way == "endsession":
                check_equal(answer.strip(), '{"query":1}', "the end of the session is agreed to")
        check_equal(program.wait_exit(f"after {way}"), 0, f"exit code after {way}")
        check(os.path.exists(wine.settings), f"settings saved after {way}")
        check_equal(len(wait_until("the keys", wine.read_settings)["Options"]), 5, f"keys of Options after {way}")


def a_linked_file_is_saved_through_its_links_and_leftovers_go(wine):
    """Runetab.ini as a chain of two links, made from the Unix side, to a file in another folder: the save replaces
    that file and leaves the links, and the temporary files that a killed save left beside it are removed (names
    that only look like theirs stay)."""
    elsewhere = os.path.join(os.path.dirname(wine.app_data), "Settings elsewhere")
    os.makedirs(elsewhere, exist_ok=True)
    final = os.path.join(elsewhere, "Runetab.ini")
    wine.write_settings("[Options]\nLanguage=1\n", final)
    hop = os.path.join(wine.app_data, "Runetab-hop.ini")
    os.symlink(final, hop)
    os.symlink("Runetab-hop.ini", wine.settings)
    leftovers = ["Runetab.ini.4242-1.tmp", "RUNETAB.INI.17-23.TMP"]
    kept = ["Runetab.ini.notes.tmp", "Runetab.ini.12-x.tmp", "Runetab.ini.5-6.tmp.bak"]
    for name in leftovers + kept:
        open(os.path.join(elsewhere, name), "w").close()
    try:
        program = Program(wine)
        state = program.state()
        check("All" in [c["text"] for c in state["controls"]], "English read through the links")
        wine.send("close")
        check_equal(program.wait_exit("after the close"), 0, "exit code")
        check(os.path.islink(wine.settings) and os.path.islink(hop), "Runetab.ini and its next hop still links")
        check_equal((os.readlink(wine.settings), os.readlink(hop)), ("Runetab-hop.ini", final), "both links kept")
        with open(final, encoding="cp1252") as file:
            saved = file.read()
        check("Language=1" in saved and "Hide=" in saved, f"the linked file saved: {saved!r}")
        check_equal(sorted(os.listdir(elsewhere)), sorted(["Runetab.ini", ".Runetab.ini.lock"] + kept),
                    "the folder of the linked file: the leftovers removed, the look-alikes kept")
        check_equal([n for n in os.listdir(wine.app_data) if n.lower().endswith(".tmp")], [],
                    "no temporary file beside the links")
    finally:
        for path in (wine.settings, hop):
            if os.path.islink(path):
                os.remove(path)


def a_saved_file_keeps_its_encoding_and_line_ends(wine):
    """A new file gets the system's CR LF; a file with LF keeps LF; a "Unicode" file stays UTF-16 with its mark,
    read by the program and by the system's own GetPrivateProfileStringA (ini_probe.exe: no differences)."""
    unicode_file = "\ufeff" + STORED.replace("\n", "\r\n")
    cases = [
        ("a new file", None, lambda raw: raw.decode("cp1252")),
        ("a file with LF", "[Options]\nLanguage=1\n".encode(), lambda raw: raw.decode("cp1252")),
        ("UTF-16 LE", unicode_file.encode("utf-16-le"), lambda raw: raw[:2] == b"\xff\xfe" and raw.decode("utf-16")),
        ("UTF-16 BE", unicode_file.encode("utf-16-be"), lambda raw: raw[:2] == b"\xfe\xff" and raw.decode("utf-16")),
    ]
    for name, before, decode in cases:
        wine.clear_settings()
        if before is not None:
            with open(wine.settings, "wb") as file:
                file.write(before)
        program = Program(wine)
        state = program.state()
        if before is not None:
            check("All" in [c["text"] for c in state["controls"]], f"{name}: English read from the file")
        wine.send("close")
        check_equal(program.wait_exit(f"{name}: after the close"), 0, f"{name}: exit code")
        with open(wine.settings, "rb") as file:
            text = decode(file.read())
        check(text is not False, f"{name}: written back in its encoding, with its mark")
        lines = text.lstrip("\ufeff").split("\n")
        ends = {"CR LF" if line.endswith("\r") else "LF" for line in lines[:-1]}
        check_equal(ends, {"LF"} if name == "a file with LF" else {"CR LF"}, f"{name}: line ends")
        check_equal(lines[-1], "", f"{name}: the last line ends")
        check("Language=1" in text or before is None, f"{name}: the stored language kept")
        check("Stamp=" in text and "Top=" in text, f"{name}: the eight keys written")
        differences = subprocess.run([wine.wine, wine.exe("ini_probe.exe"), "Runetab.ini"], env=wine.env, check=True,
                                     capture_output=True, timeout=30).stdout.decode("utf-8")
        check_equal(differences, "", f"{name}: the system reads what the program reads")


if __name__ == "__main__":
    main([
        a_stored_state_comes_back,
        an_earlier_versions_file_is_read_once,
        a_damaged_height_resets_the_settings,
        a_window_dragged_by_its_caption_bar_keeps_its_new_place,
        a_minimised_window_saves_its_place_on_the_screen,
        every_way_out_saves_and_exits_0,
        a_linked_file_is_saved_through_its_links_and_leftovers_go,
        a_saved_file_keeps_its_encoding_and_line_ends,
    ])
