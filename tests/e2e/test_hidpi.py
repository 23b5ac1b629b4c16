#!/usr/bin/env python3
"""A screen at twice the density: the whole window scales, and nothing in it is cut off."""

import os

from e2e_support import Runetab, check, check_equal, main, pixel, screen_size, screenshot

BLACK, TEAL, GREEN = (0, 0, 0), (0, 128, 128), (0, 128, 0)


def check_colour(picture, x, y, expected, what):
    # A style may shade a face by a step or two.
    actual = pixel(picture, x, y)
    check(all(abs(a - e) <= 8 for a, e in zip(actual, expected)), f"{what}: colour {actual}, expected {expected}")


def double_scale_doubles_the_window(executable, sandbox):
    program = Runetab(executable, sandbox, {"QT_SCALE_FACTOR": "2"})
    program.wait_row_count(195)
    geometry = program.geometry()
    check_equal((geometry["width"], geometry["height"]), (2 * 155, 2 * 218), "window size at scale 2")
    screen_width, _ = screen_size()
    check_equal((geometry["frame_x"], geometry["frame_y"]), (screen_width - 2 * 155, 0), "top-right corner")
    picture = screenshot(os.path.join(sandbox.root, "hidpi.png"), geometry["window"])
    # Design pixels, doubled: the list's face near its lower edge, the group box's face near its lower right
    # corner, and the form below the filter panel. (The accessibility tree's extents cannot tell: they stay in
    # unscaled pixels.)
    menu_bar = 20
    check_colour(picture, 2 * 102, 2 * (menu_bar + 96), BLACK, "list face near its lower edge")
    check_colour(picture, 2 * 140, 2 * (menu_bar + 185), TEAL, "group box face at its lower right")
    check_colour(picture, 2 * 100, 2 * (menu_bar + 196), GREEN, "form below the filter panel")


if __name__ == "__main__":
    main([double_scale_doubles_the_window])
