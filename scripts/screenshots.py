#!/usr/bin/env python3
"""Takes the README's pictures of the real program, each from a fresh start in a sandbox of its own:
  screenshots.py <runetab> <folder>
Run it on a desktop with a window manager (scripts/screenshots.sh does)."""

import os
import shutil
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))

from e2e_support import Runetab, Sandbox, run, stop_all, wait_until  # noqa: E402


def italian(program):
    program.wait_row_count(195)


def english(program):
    program.wait_row_count(195)
    program.pick("Opzioni", "Lingue...", "English")
    wait_until("the English heading", lambda: program.heading() == "Chr    Keypad Code")


def euro(program):
    program.wait_row_count(195)
    program.click_button("Euro \u20ac")
    program.wait_row_count(3)


def filters_hidden(program):
    program.wait_row_count(195)
    program.pick("Opzioni", "Nascondi Filtri...")
    program.wait_geometry("the filters hidden", {"height": 123})


def caption_bar(program):
    program.wait_row_count(195)
    program.pick("Opzioni", "Muovibile")
    wait_until("the caption bar", program.decorated)


PICTURES = [
    ("italian", italian),
    ("english", english),
    ("euro", euro),
    ("filters-hidden", filters_hidden),
    ("caption-bar", caption_bar),
]


def take(executable, folder, name, prepare):
    sandbox = Sandbox(name)
    program = Runetab(executable, sandbox)
    try:
        prepare(program)
        # The pointer out of the way, so no hover or hint shows, and the window left to settle.
        run("xdotool", "mousemove", "0", "0")
        before = program.geometry()
        geometry = wait_until("the window to settle", lambda: (lambda g: g if g == before else None)(program.geometry()),
                              timeout=5, interval=0.3)
        left, right, top, bottom = geometry["extents"]
        width, height = geometry["width"] + left + right, geometry["height"] + top + bottom
        picture = os.path.join(folder, f"{name}.png")
        run("import", "-window", "root", "-crop", f"{width}x{height}+{geometry['frame_x']}+{geometry['frame_y']}",
            "+repage", picture)
        print(f"{picture}: {width}x{height}")
    finally:
        stop_all()
        shutil.rmtree(sandbox.root, ignore_errors=True)


def main():
    executable, folder = sys.argv[1], sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    for name, prepare in PICTURES:
        take(executable, folder, name, prepare)


if __name__ == "__main__":
    main()
