#!/usr/bin/env python3
"""The options menu, picked with the pointer: the language, stay on top, the caption bar and the
hidden filters, read back through the accessibility tree and the window manager's properties."""

import time

import pyatspi

from e2e_support import (CAPTION_BAR_EXTRA_HEIGHT, CAPTION_BAR_EXTRA_WIDTH, FramePlaces, Runetab, allowed_actions,
                         center, check, check_equal, children, click, is_checked, key, main, motif_hints,
                         net_wm_state, run, visible_windows, wait_until, window_info)

ITALIAN = {
    "menus": ["File", "Opzioni", "Info..."],
    "options": ["Lingue...", "In primo piano", "Muovibile", "Vedi consiglio...", "Nascondi Filtri..."],
    "quit": "Esci",
    "heading": "Chr    Codice Keypad",
    "group": " Caratteri ",
    "radios": ["Tutti", "Solo Estesi", "Euro \u20ac"],
    "check box": "Solo Stampabili",
}
ENGLISH = {
    "menus": ["File", "Options", "Info..."],
    "options": ["Language...", "Stay On Top", "Moveable", "Show hint...", "Hide Filters..."],
    "quit": "Quit",
    "heading": "Chr    Keypad Code",
    "group": " Characters ",
    "radios": ["All", "Wide Only", "Euro \u20ac"],
    "check box": "Printable Only",
}


def check_texts(program, texts, language):
    bar = program.control(pyatspi.ROLE_MENU_BAR, None)
    check_equal([item.name for item in children(bar)], texts["menus"], f"menu bar in {language}")
    check_equal([name for name, _ in program.menu_entries(texts["menus"][1])], texts["options"],
                f"options menu in {language}")
    check_equal([name for name, _ in program.menu_entries("File")], [texts["quit"]], f"file menu in {language}")
    wait_until(f"the heading in {language}", lambda: program.heading() == texts["heading"])
    program.control(None, texts["group"])
    for name in texts["radios"]:
        program.button(name)
    program.button(texts["check box"])


def language_switches_every_caption(executable, sandbox):
    program = Runetab(executable, sandbox)
    check_texts(program, ITALIAN, "Italian")
    program.pick("Opzioni", "Lingue...", "English")
    check_texts(program, ENGLISH, "English")
    check_equal(program.menu_marks("Options", "Language..."), {"Italiano": False, "English": True},
                "language marks after English")
    program.pick("Options", "Language...", "Italiano")
    check_texts(program, ITALIAN, "Italian again")


def stay_on_top_switches_above_state(executable, sandbox):
    program = Runetab(executable, sandbox)
    window = program.window()
    check("_NET_WM_STATE_ABOVE" in net_wm_state(window), "on top at the first start")
    for above in [False, True, False]:
        program.pick("Opzioni", "In primo piano")
        wait_until(f"_NET_WM_STATE_ABOVE {'on' if above else 'off'}",
                   lambda: ("_NET_WM_STATE_ABOVE" in net_wm_state(program.window())) == above)
        check_equal(program.menu_marks("Opzioni")["In primo piano"], above, "stay-on-top mark")


def caption_bar_keeps_the_corner_across_ten_toggles(executable, sandbox):
    program = Runetab(executable, sandbox)
    start = program.geometry()
    corner = (start["frame_x"], start["frame_y"])
    check(not program.decorated(), "no caption bar at the first start")
    for toggle in range(10):
        shown = toggle % 2 == 0
        program.pick("Opzioni", "Muovibile")
        # The window size table: 163 by 249 with the caption bar, 155 by 218 without; the client 155 wide in both.
        size = (163 - CAPTION_BAR_EXTRA_WIDTH, 249 - CAPTION_BAR_EXTRA_HEIGHT) if shown else (155, 218)
        wait_until(f"the caption bar {'shown' if shown else 'removed'} (toggle {toggle + 1})",
                   lambda: program.decorated() == shown)
        program.wait_geometry(f"the size and the top-left corner after toggle {toggle + 1}",
                              {"width": size[0], "height": size[1], "frame_x": corner[0], "frame_y": corner[1]})
        wait_until(f"still on top after toggle {toggle + 1}",
                   lambda: "_NET_WM_STATE_ABOVE" in net_wm_state(program.window()), timeout=5)
    check_equal(program.menu_marks("Opzioni")["Muovibile"], False, "caption bar mark after ten toggles")


MOVEABLE, HIDE_FILTERS = "Muovibile", "Nascondi Filtri..."


def mixed_window_commands_keep_the_corner(executable, sandbox):
    program = Runetab(executable, sandbox)
    start = program.geometry()
    corner = (start["frame_x"], start["frame_y"])
    # Each command, the caption bar and the filter panel after it, and the window's own height then. Those marked
    # keep the window's own size across a change of frame, so nothing but the frame tells the window it moved.
    steps = [
        (MOVEABLE, True, False, 249 - CAPTION_BAR_EXTRA_HEIGHT),
        (HIDE_FILTERS, True, True, 155 - CAPTION_BAR_EXTRA_HEIGHT),
        (MOVEABLE, False, True, 123),  # same size
        (MOVEABLE, True, True, 155 - CAPTION_BAR_EXTRA_HEIGHT),  # same size
        (HIDE_FILTERS, True, False, 250 - CAPTION_BAR_EXTRA_HEIGHT),
        (MOVEABLE, False, False, 218),  # same size
        (HIDE_FILTERS, False, True, 123),
        (HIDE_FILTERS, False, False, 218),
        (MOVEABLE, True, False, 249 - CAPTION_BAR_EXTRA_HEIGHT),
    ]
    for number, (command, caption, hidden, height) in enumerate(steps, 1):
        what = f"step {number}, {command!r}"
        places = FramePlaces(program.window())
        program.pick("Opzioni", command)
        wait_until(f"the caption bar {'shown' if caption else 'removed'} after {what}",
                   lambda: program.decorated() == caption)
        program.wait_geometry(f"the size and the top-left corner after {what}",
                              {"width": 163 - CAPTION_BAR_EXTRA_WIDTH if caption else 155, "height": height,
                               "frame_x": corner[0], "frame_y": corner[1]})
        time.sleep(0.5)  # any later move by the program or the window manager
        elsewhere = [place for place in places.stop() if place != corner]
        check(not elsewhere, f"the frame was shown at {elsewhere} during {what}, not only at {corner}")
        check_equal(program.menu_marks("Opzioni")[HIDE_FILTERS], hidden, f"hide filters mark after {what}")
    program.pick("File", "Esci")
    check_equal(program.wait_exit("after Quit"), 0, "exit code after Quit")
    screen = sandbox.read_settings()["Screen"]
    check_equal((int(screen["Left"]), int(screen["Top"])), corner, "the corner saved at the end")


def hidden_filters_shorten_the_window(executable, sandbox):
    program = Runetab(executable, sandbox)
    width = program.geometry()["width"]
    # (the command, the window's own height after it, filters hidden): without, then with the caption bar,
    # where showing the filters again gives 250 and not the 249 of the caption bar command.
    steps = [
        ("Nascondi Filtri...", 123, True),
        ("Nascondi Filtri...", 218, False),
        ("Muovibile", 249 - CAPTION_BAR_EXTRA_HEIGHT, False),
        ("Nascondi Filtri...", 155 - CAPTION_BAR_EXTRA_HEIGHT, True),
        ("Nascondi Filtri...", 250 - CAPTION_BAR_EXTRA_HEIGHT, False),
    ]
    for command, height, hidden in steps:
        program.pick("Opzioni", command)
        geometry = program.wait_geometry(f"height {height} after {command!r}", {"height": height})
        if command != "Muovibile":
            check_equal(geometry["width"], width, f"width after {command!r}")
        width = geometry["width"]
        check_equal(program.menu_marks("Opzioni")["Nascondi Filtri..."], hidden, f"mark after {command!r}")
    check(is_checked(program.button("Solo Stampabili")), "filter controls untouched")


MWM_FUNC_CLOSE = 0x20
MWM_MINIMIZE_AND_MAXIMIZE_FUNCTIONS = 0x08 | 0x10
MWM_MINIMIZE_AND_MAXIMIZE_BUTTONS = 0x20 | 0x40


def about_box_can_only_be_closed(executable, sandbox):
    program = Runetab(executable, sandbox)
    window = program.window()
    click(*center(program.menu_bar_item("Info...")))
    check_equal(program.message_box("ASCII Runetab v.2.0\n18/12/2026"), "Information", "caption of the About box")
    box = wait_until("the About box on the screen", lambda: (visible_windows(program.pid, "Information") or [None])[0])
    # Motif hints (flags, functions, decorations): a close box and a title with its menu; no minimise, no maximise.
    hints = wait_until("the About box's Motif hints", lambda: motif_hints(box))
    check_equal((hints[1] & MWM_MINIMIZE_AND_MAXIMIZE_FUNCTIONS, hints[2] & MWM_MINIMIZE_AND_MAXIMIZE_BUTTONS,
                 bool(hints[1] & MWM_FUNC_CLOSE)), (0, 0, True), "what the About box asks of its frame")
    actions = wait_until("the About box's allowed actions", lambda: allowed_actions(box))
    check(not actions & {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"},
          f"the About box can be maximised: {sorted(actions)}")
    # Openbox keeps minimise on every dialog, whatever it asks: minimised, the box comes back with its window.
    run("xdotool", "windowminimize", str(box))
    time.sleep(0.5)  # the window manager has minimised both by now
    wait_until("the About box back after minimising it",
               lambda: window_info(box)["viewable"] and window_info(window)["viewable"])
    key("Return")
    wait_until("the About box closed", lambda: not visible_windows(program.pid, "Information"))
    check(window_info(window)["viewable"], "the main window still shown")


if __name__ == "__main__":
    main([
        language_switches_every_caption,
        stay_on_top_switches_above_state,
        caption_bar_keeps_the_corner_across_ten_toggles,
        mixed_window_commands_keep_the_corner,
        hidden_filters_shorten_the_window,
        about_box_can_only_be_closed,
    ])
