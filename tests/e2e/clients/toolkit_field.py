#!/usr/bin/env python3
"""A text field of another toolkit, for the Alt + keypad tests: toolkit_field.py gtk3|gtk4|tk. Prints, like
alt_entry_target, "ready" once shown and "text <monotonic us> <whole text>" after each change."""

import sys
import time

TITLE = "Alt entry field"


def say(line):
    sys.stdout.write(line + "\n")
    sys.stdout.flush()


def report(text):
    say(f"text {time.monotonic_ns() // 1000} {text}")


def gtk(version):
    import gi
    gi.require_version("Gtk", f"{version}.0")
    from gi.repository import GLib, Gtk
    if version == 3:
        window = Gtk.Window(title=TITLE)
        window.connect("destroy", Gtk.main_quit)
    else:
        loop = GLib.MainLoop()
        window = Gtk.Window(title=TITLE)
        window.connect("close-request", lambda *_: loop.quit())
    field = Gtk.Entry()
    field.set_size_request(400, -1)
    field.connect("changed", lambda entry: report(entry.get_text()))
    if version == 3:
        window.add(field)
        window.show_all()
    else:
        window.set_child(field)
        window.present()
    field.grab_focus()
    GLib.timeout_add(200, lambda: say("ready") and False)
    if version == 3:
        Gtk.main()
    else:
        loop.run()


def tk():
    import tkinter
    root = tkinter.Tk()
    root.title(TITLE)
    text = tkinter.StringVar(root)
    text.trace_add("write", lambda *_: report(text.get()))
    field = tkinter.Entry(root, textvariable=text, width=50)
    field.pack()
    field.focus_force()
    root.after(200, lambda: say("ready"))
    root.mainloop()


if __name__ == "__main__":
    kind = sys.argv[1]
    if kind == "tk":
        tk()
    else:
        gtk(int(kind[3:]))
