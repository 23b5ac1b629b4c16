#!/usr/bin/env python3
"""The settings file from start to end: every way out writes it, the next start comes back as the
program was left, and damaged or unwritable files end as the program promises."""

import os
import time

from e2e_support import (CAPTION_BAR_EXTRA_HEIGHT, CAPTION_BAR_EXTRA_WIDTH, SETTINGS_NAME, Runetab,
                         check, check_equal, click, drag, is_checked, main, run, screen_size, wait_until)

FIRST_RUN_OPTIONS = {"Stamp": "1", "All": "1", "Move": "0", "OnTop": "1", "Language": "0"}


def close_box(geometry):
    """Where the window manager draws the close button: the right end of the caption bar."""
    left, right, top, _ = geometry["extents"]
    return (geometry["x"] + geometry["width"] + right - 12, geometry["y"] - top // 2)


def quit_by_menu(program):
    program.pick("File", "Esci")


def quit_by_close_box(program):
    corner = program.geometry()
    program.pick("Opzioni", "Muovibile")
    wait_until("the caption bar", program.decorated)
    # Clicked once the frame is in place, at the corner where the window was.
    geometry = program.wait_geometry("the frame at its top-left corner",
                                     {"frame_x": corner["frame_x"], "frame_y": corner["frame_y"]})
    click(*close_box(geometry))


def quit_by_window_manager(program):
    """The Close of a taskbar or window manager, which works without a caption bar too (WM_DELETE_WINDOW)."""
    run("wmctrl", "-i", "-c", hex(program.window()))


def quit_by_sigterm(program):
    program.terminate()


# Each way out, and the settings it leaves besides the first run's: the close box needs the caption bar.
WAYS_OUT = [
    (quit_by_menu, {}, 218),
    (quit_by_close_box, {"Move": "1"}, 249),
    (quit_by_window_manager, {}, 218),
    (quit_by_sigterm, {}, 218),
]


def every_way_out_ends_with_0_and_saves(executable, sandbox):
    screen_width, _ = screen_size()
    for way_out, options, height in WAYS_OUT:
        if os.path.exists(sandbox.settings):
            os.remove(sandbox.settings)
        program = Runetab(executable, sandbox)
        program.wait_row_count(195)
        way_out(program)
        check_equal(program.wait_exit(f"after {way_out.__name__}"), 0,
                    f"exit code after {way_out.__name__}")
        check_equal(sandbox.read_settings(), {
            "Options": dict(FIRST_RUN_OPTIONS, **options),
            "Screen": {"Hide": str(height), "Left": str(screen_width - 155), "Top": "0"},
        }, f"settings after {way_out.__name__}")


def next_start_comes_back_as_left(executable, sandbox):
    program = Runetab(executable, sandbox)
    program.pick("Opzioni", "Lingue...", "English")
    program.click_button("Wide Only")
    program.wait_row_count(100)
    program.click_button("Printable Only")
    program.wait_row_count(128)
    # Left in the Euro mode, which is not remembered.
    program.click_button("Euro \u20ac")
    program.wait_row_count(3)
    program.pick("Options", "Moveable")
    wait_until("the caption bar", program.decorated)
    program.pick("Options", "Hide Filters...")
    program.wait_geometry("the filters hidden", {"height": 155 - CAPTION_BAR_EXTRA_HEIGHT})
    # Dragged by the caption bar to a new place, once the window has settled (TForm::SettleMs after its last
    # change): a move before that is the window manager's to the program, and put back.
    time.sleep(1.5)
    before = program.geometry()
    grip = (before["x"] + 30, before["y"] - before["extents"][2] // 2)
    drag(grip, (grip[0] - 300, grip[1] + 200))

    def dragged():
        geometry = program.geometry()
        return geometry if geometry["frame_x"] < before["frame_x"] - 200 else None
    moved = wait_until("the window dragged", dragged)
    program.pick("File", "Quit")
    check_equal(program.wait_exit("after Quit"), 0, "exit code after Quit")
    check_equal(sandbox.read_settings(), {
        "Options": {"Stamp": "0", "All": "0", "Move": "1", "OnTop": "1", "Language": "1"},
        "Screen": {"Hide": "155", "Left": str(moved["frame_x"]), "Top": str(moved["frame_y"])},
    }, "settings after the changes")

    again = Runetab(executable, sandbox)
    again.wait_row_count(128)
    geometry = again.wait_geometry("the window where it was left", {"frame_x": moved["frame_x"],
                                                                     "frame_y": moved["frame_y"]})
    # The start-up width with the caption bar is 163, as wide inside as without it; the stored height gives 155.
    check_equal((geometry["width"], geometry["height"]),
                (163 - CAPTION_BAR_EXTRA_WIDTH, 155 - CAPTION_BAR_EXTRA_HEIGHT), "window size")
    check(again.decorated(), "caption bar back")
    check_equal(again.heading(), "Chr    Keypad Code", "heading in English")
    check(is_checked(again.button("Wide Only")), "Extended mode back")
    check(not is_checked(again.button("Printable Only")), "filter off")
    marks = again.menu_marks("Options")
    check_equal((marks["Moveable"], marks["Hide Filters..."], marks["Stay On Top"]), (True, True, True),
                "marks of Moveable, Hide Filters and Stay On Top")


def stored_language_and_mode_are_applied(executable, sandbox):
    sandbox.write_settings("[Options]\nLanguage=1\nAll=0\nStamp=0\n")
    program = Runetab(executable, sandbox)
    program.wait_row_count(128)
    check_equal(program.heading(), "Chr    Keypad Code", "heading")
    check(is_checked(program.button("Wide Only")), "Extended mode")
    check(not is_checked(program.button("Printable Only")), "filter off")
    check_equal(program.rows()[0], "\u00c7  Alt 128", "first row")


def damaged_height_erases_the_settings(executable, sandbox):
    sandbox.write_settings("[Options]\nLanguage=1\nMove=1\n[Screen]\nHide=100\nLeft=10\n[Other]\nKeep=yes\n")
    program = Runetab(executable, sandbox)
    caption = program.message_box("Errore IniFile - Ripristinati settaggi default - Riaprire il programma!")
    check_equal(caption, "ASCII Runetab - 32 bit", "caption of the box")
    program.press_ok("Errore IniFile - Ripristinati settaggi default - Riaprire il programma!")
    check_equal(program.wait_exit("after the box was closed"), 0, "exit code after the reset")
    check_equal(sandbox.read_settings(), {"Other": {"Keep": "yes"}}, "settings after the reset")


def unwritable_settings_show_the_save_error(executable, sandbox):
    # A directory in the file's place: it reads as no file, and no write can replace it, even as root.
    os.mkdir(sandbox.settings)
    program = Runetab(executable, sandbox)
    program.wait_row_count(195)
    program.pick("File", "Esci")
    caption = program.message_box("ASCII Runetab v.2.0 - Problemi nel salvataggio settaggi!!!")
    check_equal(caption, "Error", "caption of the box")
    program.press_ok("ASCII Runetab v.2.0 - Problemi nel salvataggio settaggi!!!")
    check_equal(program.wait_exit("after the box was closed"), 0, "exit code after the failed save")
    # No lock beside what is no settings file either.
    check_equal(sorted(os.listdir(sandbox.config)), [SETTINGS_NAME], "what the config directory holds")
    check_equal(os.listdir(sandbox.settings), [], "what the directory in the file's place holds")


def failed_save_after_a_signal_waits_for_nobody(executable, sandbox):
    os.mkdir(sandbox.settings)
    program = Runetab(executable, sandbox)
    program.wait_row_count(195)
    program.terminate()
    program.message_box("ASCII Runetab v.2.0 - Problemi nel salvataggio settaggi!!!")
    program.terminate()
    check_equal(program.wait_exit("after the second SIGTERM", timeout=5), 0, "exit code, the box closed by SIGTERM")
    # Left alone, the box closes by itself after 10 s: tests/settings proves that on the headless backend's clock.


if __name__ == "__main__":
    main([
        every_way_out_ends_with_0_and_saves,
        next_start_comes_back_as_left,
        stored_language_and_mode_are_applied,
        damaged_height_erases_the_settings,
        unwritable_settings_show_the_save_error,
        failed_save_after_a_signal_waits_for_nobody,
    ])
