#!/usr/bin/env python3
"""Runetab.exe under Wine, read from the screen: the list drawn in the window's first frame and again after each
mode change, the Euro heading drawn whole, the window whole at a start with the caption bar, at 120 and 144 dpi the
whole window scaled with every control and its text inside it, and the list's glyphs whole at every density."""

import json
import subprocess

from wine_support import Program, centre, check, check_equal, click, control, main, wait_until

HEADINGS = [
    # (settings, the Euro mode's heading)
    ("", "Chr    Codice Tastiera"),
    ("[Options]\nLanguage=1\n", "Chr    Keyboard Code"),
]


def watch(wine, for_ms):
    """The reader that watches the heading and the list on the screen, once it watches: started before what it is
    to see."""
    reader = subprocess.Popen([wine.wine, wine.exe("wine_reader.exe"), "watch", str(for_ms)], env=wine.env,
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    check_equal(reader.stdout.readline().strip(), b'{"watching":true}', "the reader's first line")
    return reader


def frames(reader):
    """[(ms, heading ink, list ink)] at each change of what the screen shows."""
    answer = json.loads(reader.communicate(timeout=30)[0].decode("utf-8").strip().splitlines()[-1])
    check(answer["shown"], "the window shown while the reader watched")
    return [tuple(frame) for frame in answer["frames"]]


def the_list_is_drawn_with_the_window_and_after_each_mode_change(wine):
    reader = watch(wine, 4000)
    program = Program(wine)
    seen = frames(reader)
    first = next((frame for frame in seen if frame[1] > 0), None)
    check(first is not None, f"the heading drawn, frames {seen}")
    check(first[2] > 0, f"the list's rows drawn in the frame that first shows the heading, frames {seen}")
    state = program.settled()
    # How long a change leaves the list blank is the benchmark's to tell; here, that its new rows are drawn.
    for button in ("Solo Estesi", "Tutti", "Euro €", "Tutti"):
        reader = watch(wine, 2500)
        click(*centre(control(state, "Button", button)))
        seen = frames(reader)
        check(len(seen) > 1 and seen[-1][2] > 0 and seen[-1][2] != seen[0][2],
              f"the new rows drawn after a click on {button}, frames {seen}")


def the_euro_heading_is_drawn_whole(wine):
    for settings, heading in HEADINGS:
        wine.write_settings(settings)
        program = Program(wine)
        state = program.settled()
        click(*centre(control(state, "Button", "Euro €")))
        state = program.wait_state("the Euro heading", lambda s: control(s, "Static")["text"] == heading)
        x, y, width, height = control(state, "Static")["rect"]

        def drawn_whole():
            columns = wine.read("ink", str(x), str(y), str(width), str(height))["columns"]
            drawn = columns.rstrip("0")
            # Drawn to the label's right edge, and with no gap wider than the blanks after "Chr": no word wrapped
            # away with a sliver of it left.
            widest_gap = max(len(gap) for gap in drawn.strip("0").split("1"))
            check(len(drawn) >= width - 6 and widest_gap <= 20,
                  f"'{heading}' drawn whole in its label {width} wide: columns {columns}")
            return True
        # Once the label has painted its new text.
        wait_until(f"'{heading}' drawn whole", drawn_whole, timeout=5)
        program.kill()


def set_dpi(wine, dpi):
    """The system's density, as the display settings set it; the next wineserver and programs take it."""
    wine.stop_server()
    subprocess.run([wine.wine, "reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t", "REG_DWORD",
                    "/d", str(dpi), "/f"], env=wine.env, check=True, capture_output=True, timeout=60)
    wine.start_server()


def inside(inner, outer):
    x, y, width, height = inner
    ox, oy, owidth, oheight = outer
    return ox <= x and oy <= y and x + width <= ox + owidth and y + height <= oy + oheight


def scaled(value, dpi):
    # Windows' MulDiv rounds halves up.
    return (value * dpi + 48) // 96


def check_scaled(wine, dpi):
    program = Program(wine)
    state = program.settled()
    screen_width, _ = state["screen"]
    left, top, width, height = state["rect"]
    check_equal([width, height, top], [scaled(155, dpi), scaled(218, dpi), 0],
                f"outer size at {dpi} dpi, the design's scaled, and the top edge")
    # Against the right edge, and never past it, however the scale rounds.
    check(screen_width - 2 <= left + width <= screen_width, f"right edge at {left + width} at {dpi} dpi")
    for item in state["controls"]:
        where = f"{item['class']} '{item['text']}' at {dpi} dpi"
        check(inside(item["rect"], state["client"]), f"{where}: {item['rect']} inside the client area {state['client']}")
        if item["class"] != "Button" or item["text"].startswith(" "):
            continue
        x, y, width, height = item["rect"]
        ink = wine.read("ink", str(x), str(y), str(width), str(height))
        # The mark, a gap, then the caption.
        check("0" in ink["columns"].strip("0"), f"{where}: the mark apart from the caption, columns {ink['columns']}")
    wine.send("close")
    check_equal(program.wait_exit("after the close"), 0, "exit code after the close")
    screen = wine.read_settings()["Screen"]
    check_equal(screen["Hide"], "218", f"the height saved in 96-dpi units at {dpi} dpi")


def the_window_is_whole_at_a_start_with_the_caption_bar(wine):
    # No stored height, and the height that earlier versions saved for that start.
    for settings in ("[Options]\nMove=1\n", "[Options]\nMove=1\n[Screen]\nHide=231\n"):
        wine.write_settings(settings)
        program = Program(wine)
        state = program.settled()
        check(state["caption"], f"the caption bar with {settings!r}")
        for item in state["controls"]:
            check(inside(item["rect"], state["client"]),
                  f"{item['class']} '{item['text']}' with {settings!r}: {item['rect']} inside {state['client']}")
        program.kill()


def the_whole_window_scales_at_120_and_144_dpi(wine):
    try:
        for dpi in (120, 144):
            set_dpi(wine, dpi)
            wine.clear_settings()
            check_scaled(wine, dpi)
    finally:
        set_dpi(wine, 96)


def text_pieces(wine, code, text_left=None):
    """The pieces that a row of the unfiltered chart draws from text_left on, and where its first one starts."""
    pieces = wine.read("row-pieces", str(code - 1))["pieces"]
    check(pieces, f"the row of code {code} drawn")
    return [piece for piece in pieces if text_left is None or piece[0] >= text_left], pieces[0][0]


def every_glyph_of_the_list_is_whole_at_each_density(wine):
    """At 100, 125, 150 and 200 % "Alt 2" is drawn in four pieces, one per glyph, and "Alt 32" in five: a face
    scaled by a factor that is no whole number breaks its strokes into loose bits."""
    pieces = {}
    try:
        for dpi in (96, 120, 144, 192):
            set_dpi(wine, dpi)
            wine.clear_settings()
            wine.write_settings("[Options]\nStamp=0\n")
            program = Program(wine)
            program.settled()
            # The row of the blank, code 32, tells where "Alt" starts in every row.
            alt_32, alt_left = text_pieces(wine, 32)
            alt_2, _ = text_pieces(wine, 2, alt_left)
            pieces[dpi] = (len(alt_2), len(alt_32))
            program.kill()
    finally:
        set_dpi(wine, 96)
    print(f"pieces of 'Alt 2' and 'Alt 32' by dpi: {pieces}")
    check_equal(pieces, {dpi: (4, 5) for dpi in (96, 120, 144, 192)}, "pieces of 'Alt 2' and 'Alt 32' by dpi")


def a_move_to_a_denser_monitor_scales_the_window_in_place(wine):
    program = Program(wine)
    before = program.settled()
    check_equal(wine.read("dpi-changed", "144"), {"answered": True}, "WM_DPICHANGED answered")
    state = program.settled()
    _, top, width, height = state["rect"]
    check_equal([top, width, height], [before["rect"][1], scaled(155, 144), scaled(218, 144)],
                "the top edge suggested and the design's size at 144 dpi")
    for item, earlier in zip(state["controls"], before["controls"]):
        where = f"{item['class']} '{item['text']}' at 144 dpi"
        check(inside(item["rect"], state["client"]), f"{where}: {item['rect']} inside the client area {state['client']}")
        # A label's width is its text's, measured in the new font.
        check(all(abs(new - scaled(old, 144)) <= 2 for new, old in zip(item["rect"][2:], earlier["rect"][2:])),
              f"{where}: {item['rect']} the size at 96 dpi {earlier['rect']} scaled")
    program.kill()


if __name__ == "__main__":
    main([
        the_list_is_drawn_with_the_window_and_after_each_mode_change,
        the_euro_heading_is_drawn_whole,
        the_window_is_whole_at_a_start_with_the_caption_bar,
        the_whole_window_scales_at_120_and_144_dpi,
        every_glyph_of_the_list_is_whole_at_each_density,
        a_move_to_a_denser_monitor_scales_the_window_in_place,
    ])
