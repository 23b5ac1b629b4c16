#!/usr/bin/env python3
"""Screens at twice and one and a half times the density: the whole window scales, nothing in it is cut off,
and it stays inside the screen."""

import os

from e2e_support import Runetab, check, check_equal, main, pixel, screen_size, screenshot

BLACK, TEAL, GREEN = (0, 0, 0), (0, 128, 128), (0, 128, 0)


def check_colour(picture, x, y, expected, what):
    # A style may shade a face by a step or two.
    actual = pixel(picture, x, y)
    check(all(abs(a - e) <= 8 for a, e in zip(actual, expected)), f"{what}: colour {actual}, expected {expected}")


def scaled(value, scale):
    # Qt rounds halves up.
    return int(value * scale + 0.5)


def check_scaled_window(executable, sandbox, scale):
    program = Runetab(executable, sandbox, {"QT_SCALE_FACTOR": str(scale)})
    program.wait_row_count(195)
    geometry = program.geometry()
    check_equal((geometry["width"], geometry["height"]), (scaled(155, scale), scaled(218, scale)),
                f"window size at scale {scale}")
    screen_width, _ = screen_size()
    right = geometry["frame_x"] + geometry["width"]
    # Against the right edge, and never past it, however the scale rounds.
    check(screen_width - 2 <= right <= screen_width, f"right edge at {right} on a screen {screen_width} wide")
    check_equal(geometry["frame_y"], 0, "top edge")
    picture = screenshot(os.path.join(sandbox.root, f"scale-{scale}.png"), geometry["window"])
    # Design pixels, scaled: the list's face near its lower edge, the group box's face near its lower right
    # corner, and the form below the filter panel. (The accessibility tree's extents cannot tell: they stay in
    # unscaled pixels.)
    menu_bar = 20
    check_colour(picture, scaled(102, scale), scaled(menu_bar + 96, scale), BLACK, "list face near its lower edge")
    check_colour(picture, scaled(140, scale), scaled(menu_bar + 185, scale), TEAL, "group box face at its lower right")
    check_colour(picture, scaled(100, scale), scaled(menu_bar + 196, scale), GREEN, "form below the filter panel")


def double_scale_doubles_the_window(executable, sandbox):
    check_scaled_window(executable, sandbox, 2)


def one_and_a_half_scale_keeps_the_window_inside_the_screen(executable, sandbox):
    check_scaled_window(executable, sandbox, 1.5)


if __name__ == "__main__":
    main([double_scale_doubles_the_window, one_and_a_half_scale_keeps_the_window_inside_the_screen])
