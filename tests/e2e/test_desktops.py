#!/usr/bin/env python3
"""The desktops people run: GNOME's GTK platform theme and its font, a larger desktop font on KDE, and what a
launcher or dock reads off the window (its class and its icon's sizes)."""

import os
import re

import pyatspi

from e2e_support import (Runetab, center, check, check_equal, children, click, extents, find, main, property_text,
                         run, screenshot, wait_until)

MENU_BAR_HEIGHT = 20
MENUS = ["File", "Opzioni", "Info..."]
DESKTOP_ENTRY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data",
                             "app.runetab.Runetab.desktop")


def gnome(sandbox, font=None):
    if font:
        os.makedirs(os.path.join(sandbox.config, "gtk-3.0"))
        with open(os.path.join(sandbox.config, "gtk-3.0", "settings.ini"), "w") as settings:
            settings.write(f"[Settings]\ngtk-font-name={font}\n")
    return {"XDG_CURRENT_DESKTOP": "GNOME"}


def kde(sandbox, font):
    with open(os.path.join(sandbox.config, "kdeglobals"), "w") as settings:
        settings.write(f"[General]\nfont={font}\nmenuFont={font}\n")
    return {"XDG_CURRENT_DESKTOP": "KDE", "KDE_SESSION_VERSION": "5"}


def check_menus_fit_the_bar(program, picture):
    """Each menu of the bar lies inside the 20 px bar, left to right, and opens when clicked."""
    bar = wait_until("the menu bar", lambda: find(program.top_level(), pyatspi.ROLE_MENU_BAR))
    bar_x, bar_y, bar_width, bar_height = extents(bar)
    check_equal(bar_height, MENU_BAR_HEIGHT, "menu bar height")
    screenshot(picture, program.window())
    items = {item.name: item for item in children(bar)}
    check_equal(sorted(items), sorted(MENUS), "menus of the bar")
    right = bar_x
    for name in MENUS:
        x, y, width, height = extents(items[name])
        check(width > 0 and height > 0, f"{name!r} is not on the bar (moved into an overflow button): {picture}")
        check(x >= right and x + width <= bar_x + bar_width and y >= bar_y and y + height <= bar_y + bar_height,
              f"{name!r} at {(x, y, width, height)} does not fit the bar at {(bar_x, bar_y, bar_width, bar_height)}")
        right = x + width
    popup = program.open_menu("Opzioni")
    return extents(program.menu_item(popup, "Muovibile"))


def check_desktop(executable, sandbox, desktop_env, larger_font):
    program = Runetab(executable, sandbox, desktop_env)
    program.wait_row_count(195)
    item = check_menus_fit_the_bar(program, os.path.join(sandbox.root, "menu-bar.png"))
    # The desktop's own font, larger than the bar's, stays in the menus that open from it.
    if larger_font:
        check(item[3] >= 22, f"a menu item of the larger font is only {item[3]} px high")
    click(*center(program.menu_bar_item("Opzioni")))
    program.wait_menu_closed()


def gtk_theme_with_its_font_keeps_the_menus_on_the_bar(executable, sandbox):
    check_desktop(executable, sandbox, gnome(sandbox), larger_font=False)


def gtk_theme_with_a_larger_font_keeps_the_menus_on_the_bar(executable, sandbox):
    check_desktop(executable, sandbox, gnome(sandbox, "DejaVu Sans 16"), larger_font=True)


def kde_with_a_larger_font_keeps_the_menus_on_the_bar(executable, sandbox):
    check_desktop(executable, sandbox, kde(sandbox, "DejaVu Sans,15,-1,5,50,0,0,0,0,0"), larger_font=True)


def launchers_find_the_window_and_a_sharp_icon(executable, sandbox):
    with open(DESKTOP_ENTRY, encoding="utf-8") as entry:
        startup_class = re.search(r"^StartupWMClass=(.*)$", entry.read(), re.M).group(1)
    for desktop_env in [{}, gnome(sandbox)]:
        program = Runetab(executable, sandbox, desktop_env)
        window = program.window()
        wm_class = re.findall(r'"([^"]*)"', property_text(window, "WM_CLASS"))
        check_equal(wm_class[-1], startup_class, f"the window's class under {desktop_env or 'openbox'}")
        sizes = {int(size) for size in re.findall(r"Icon \((\d+) x \1\)", run("xprop", "-len", "1000000", "-id", str(window), "_NET_WM_ICON"))}
        check_equal(sorted(sizes), [16, 32, 48], "icon sizes the window offers (the theme has the larger ones)")
        program.terminate()
        check_equal(program.wait_exit("after SIGTERM"), 0, "exit code")


if __name__ == "__main__":
    main([
        gtk_theme_with_its_font_keeps_the_menus_on_the_bar,
        gtk_theme_with_a_larger_font_keeps_the_menus_on_the_bar,
        kde_with_a_larger_font_keeps_the_menus_on_the_bar,
        launchers_find_the_window_and_a_sharp_icon,
    ])
