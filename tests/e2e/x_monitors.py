#!/usr/bin/python3
"""Splits the X screen that DISPLAY names into monitors, as xrandr --setmonitor does, for as long as it runs: until
its standard input ends, when the screen is one monitor again. Monitors that others set are taken away first (the
server refuses a new monitor while one of them holds the screen's output).

  x_monitors.py X,Y,WIDTH,HEIGHT,PRIMARY ...      (PRIMARY 1 or 0; the first takes the screen's output)

Prints "ready" once the server has them."""
import ctypes
import sys

X11 = ctypes.CDLL("libX11.so.6")
RANDR = ctypes.CDLL("libXrandr.so.2")


class MonitorInfo(ctypes.Structure):
    _fields_ = [("name", ctypes.c_ulong), ("primary", ctypes.c_int), ("automatic", ctypes.c_int),
                ("noutput", ctypes.c_int), ("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("mwidth", ctypes.c_int), ("mheight", ctypes.c_int),
                ("outputs", ctypes.POINTER(ctypes.c_ulong))]


class ScreenResources(ctypes.Structure):
    _fields_ = [("timestamp", ctypes.c_ulong), ("configTimestamp", ctypes.c_ulong), ("ncrtc", ctypes.c_int),
                ("crtcs", ctypes.c_void_p), ("noutput", ctypes.c_int), ("outputs", ctypes.POINTER(ctypes.c_ulong)),
                ("nmode", ctypes.c_int), ("modes", ctypes.c_void_p)]


X11.XOpenDisplay.restype = ctypes.c_void_p
X11.XDefaultRootWindow.restype = ctypes.c_ulong
X11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
X11.XInternAtom.restype = ctypes.c_ulong
X11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
X11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
RANDR.XRRAllocateMonitor.restype = ctypes.POINTER(MonitorInfo)
RANDR.XRRAllocateMonitor.argtypes = [ctypes.c_void_p, ctypes.c_int]
RANDR.XRRSetMonitor.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(MonitorInfo)]
RANDR.XRRGetScreenResources.restype = ctypes.POINTER(ScreenResources)
RANDR.XRRGetScreenResources.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
RANDR.XRRGetMonitors.restype = ctypes.POINTER(MonitorInfo)
RANDR.XRRGetMonitors.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.POINTER(ctypes.c_int)]
RANDR.XRRDeleteMonitor.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong]


def delete_set_monitors(display, root):
    count = ctypes.c_int()
    monitors = RANDR.XRRGetMonitors(display, root, 0, ctypes.byref(count))
    for index in range(count.value):
        if not monitors[index].automatic:
            RANDR.XRRDeleteMonitor(display, root, monitors[index].name)
    X11.XSync(display, 0)


def main(monitor_args):
    display = X11.XOpenDisplay(None)
    if not display:
        sys.exit("x_monitors: cannot open the display")
    root = X11.XDefaultRootWindow(display)
    delete_set_monitors(display, root)
    resources = RANDR.XRRGetScreenResources(display, root)
    for index, monitor_arg in enumerate(monitor_args):
        x, y, width, height, primary = (int(value) for value in monitor_arg.split(","))
        # The screen's output goes to the first, so that the server drops the monitor it made for the whole screen.
        monitor = RANDR.XRRAllocateMonitor(display, 1 if index == 0 else 0)
        if index == 0:
            monitor[0].outputs[0] = resources[0].outputs[0]
        monitor[0].name = X11.XInternAtom(display, b"runetab-%d" % index, 0)
        monitor[0].x, monitor[0].y, monitor[0].width, monitor[0].height = x, y, width, height
        monitor[0].mwidth, monitor[0].mheight = width * 254 // 960, height * 254 // 960
        monitor[0].primary = primary
        RANDR.XRRSetMonitor(display, root, monitor)
    X11.XSync(display, 0)
    print("ready", flush=True)
    sys.stdin.read()
    delete_set_monitors(display, root)


if __name__ == "__main__":
    main(sys.argv[1:])
