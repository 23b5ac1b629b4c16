#!/usr/bin/python3
"""gtk_field.py TITLE: a GTK3 window with a File menu and a text field, for the input-method tests. It speaks as
alt_entry_target does, one line per happening on standard output:
  ready                       the field is shown and focused
  key <keysym hex> <alt 0|1>  on Wayland, a key press the compositor delivered, which the input method let go
  text <monotonic us> <text>  the field's whole text, after each change (UTF-8)
  shortcut                    its File menu opened (Alt+F)
GDK_BACKEND picks X11 or Wayland, GTK_IM_MODULE the input method. On X11 every key reaches the window before the
input method sees it, so there it reports none."""

import sys
import time

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("Gdk", "3.0")
from gi.repository import Gdk, GLib, Gtk  # noqa: E402


def say(line):
    sys.stdout.write(line + "\n")
    sys.stdout.flush()


window = Gtk.Window(title=sys.argv[1] if len(sys.argv) > 1 else "GTK field")
window.set_default_size(400, 80)
box = Gtk.Box(orientation=Gtk.Orientation.VERTICAL)
bar = Gtk.MenuBar()
file_item = Gtk.MenuItem.new_with_mnemonic("_File")
menu = Gtk.Menu()
menu.append(Gtk.MenuItem(label="Nothing"))
menu.connect("show", lambda *_: say("shortcut"))
file_item.set_submenu(menu)
bar.append(file_item)
entry = Gtk.Entry()
entry.connect("changed", lambda e: say(f"text {time.clock_gettime_ns(time.CLOCK_MONOTONIC) // 1000} {e.get_text()}"))
box.pack_start(bar, False, False, 0)
box.pack_start(entry, True, True, 0)
window.add(box)
window.connect("destroy", Gtk.main_quit)
if type(Gdk.Display.get_default()).__name__ == "GdkWaylandDisplay":
    window.connect("key-press-event", lambda _, event: say(
        f"key {event.keyval:x} {int(bool(event.state & Gdk.ModifierType.MOD1_MASK))}") and False)
window.show_all()
entry.grab_focus()


def ready():
    say("ready")
    return False


GLib.idle_add(ready)
Gtk.main()
