#!/usr/bin/env python3
"""input_method_latency.py [runs]: the time from Alt's release to the character in another program's field, through
the desktop's input method: the IBus engine and the fcitx5 add-on on X11 (a Qt 6 field, as the X11 grab's benchmark
uses, and a GTK3 one), and the IBus engine inside a headless GNOME Shell on Wayland (native Wayland GTK3 and Qt 6
fields).
Median and maximum of the runs, per route. Figures only: a route that cannot be measured says so, and nothing fails.
Run by scripts/bench-input-methods.sh, which names the build's engine and add-on and gives it a desktop."""

import ctypes
import os
import statistics
import sys
import time
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "input_methods"))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "desktops"))
from e2e_support import Sandbox, stop_all  # noqa: E402
from im_cases import ALT, KEYPAD, gtk_field, qt_field  # noqa: E402
import test_gnome  # noqa: E402
import test_x11  # noqa: E402

CODE = "130"
CHARACTER = "é"


class XTest:
    """Keys straight through XTEST, so that the time taken is that of the release itself, not of a helper's start."""

    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            raise RuntimeError("no X display")

    def key(self, code, down):
        self.xtst.XTestFakeKeyEvent(self.display, code + 8, 1 if down else 0, 0)

    def entry_until_release(self):
        self.key(ALT, True)
        for digit in CODE:
            self.key(KEYPAD[int(digit)], True)
            self.key(KEYPAD[int(digit)], False)
        self.x11.XSync(self.display, 0)

    def release_alt(self):
        self.key(ALT, False)
        self.x11.XFlush(self.display)


def measure(field, type_digits, release_alt, runs):
    """Latencies in ms of the runs; the field's text lines carry CLOCK_MONOTONIC microseconds, as time.monotonic."""
    latencies = []
    for _ in range(runs):
        expected = field.text + CHARACTER
        type_digits()
        time.sleep(0.05)
        released = time.clock_gettime_ns(time.CLOCK_MONOTONIC) // 1000
        release_alt()
        field.wait_for(lambda: field.text == expected, f"Alt {CODE}")
        latencies.append((field.text_time_us - released) / 1000)
        time.sleep(0.05)
    return latencies


def report(route, latencies):
    print(f"  {route:<44} median {statistics.median(latencies):6.2f} ms   max {max(latencies):6.2f} ms"
          f"   ({len(latencies)} runs)", flush=True)


def x11_routes(runs):
    keys = XTest()
    for name, make in [("IBus", test_x11.IBus), ("fcitx5", test_x11.Fcitx5)]:
        sandbox = Sandbox(f"bench-{name}")
        try:
            method = make(sandbox)
            for toolkit, field in [("Qt 6", lambda: qt_field(method.client_env(test_x11.QT_ON_X11))),
                                   ("GTK3", lambda: gtk_field(method.client_env(test_x11.GTK_ON_X11), "GTK field"))]:
                shown = field()
                try:
                    test_x11.focus(shown, method)
                    report(f"{name} on X11, {toolkit} field", measure(shown, keys.entry_until_release,
                                                                      keys.release_alt, runs))
                finally:
                    shown.close()
        except Exception:
            print(f"  {name} on X11: not measured\n{traceback.format_exc()}", flush=True)
        finally:
            stop_all()


def wayland_route(runs):
    try:
        session = test_gnome.Session()
        session.use_source("runetab")
        digits = [f"down:{ALT}"] + [f"tap:{KEYPAD[int(digit)]}" for digit in CODE]
        for toolkit, open_field in [("GTK3", lambda: session.field("GTK field on Wayland")),
                                    ("Qt 6", session.qt_field)]:
            field = open_field()
            report(f"IBus in GNOME Shell on Wayland, {toolkit} field", measure(
                field, lambda: session.desktop.keys(*digits), lambda: session.desktop.keys(f"up:{ALT}"), runs))
            field.close()
    except Exception:
        print(f"  IBus in GNOME Shell on Wayland: not measured\n{traceback.format_exc()}", flush=True)
    finally:
        stop_all()


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 21
    print(f"Alt + keypad entry through the input methods: Alt {CODE}, Alt's release to the character in the field")
    x11_routes(runs)
    wayland_route(runs)


if __name__ == "__main__":
    main()
