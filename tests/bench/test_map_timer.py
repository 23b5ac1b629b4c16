#!/usr/bin/python3
"""The start-up timer on a Wayland-only session counts a program shown at the first commit of a surface that has a
buffer attached, read from the program's protocol log, in the forms both libwayland releases write it."""
import os
import subprocess
import sys

map_timer = sys.argv[1]

# (what the case is, the log lines the program writes, whether the timer is to see the window)
CASES = [
    ("libwayland 1.21 and 1.22 name objects with @",
     ["[1234.567]  -> wl_surface@13.attach(wl_buffer@40, 0, 0)", "[1234.600]  -> wl_surface@13.commit()"], True),
    ("libwayland 1.23 names them with # and tells the queue",
     ["[1234.567] {Default Queue}  -> wl_surface#13.attach(wl_buffer#40, 0, 0)",
      "[1234.600] {Default Queue}  -> wl_surface#13.commit()"], True),
    ("a commit of another surface than the one with a buffer shows nothing",
     ["[1234.567] {Default Queue}  -> wl_surface#13.attach(wl_buffer#40, 0, 0)",
      "[1234.600] {Default Queue}  -> wl_surface#14.commit()"], False),
    ("a buffer let go of is no buffer attached",
     ["[1234.567] {Default Queue}  -> wl_surface#13.attach(nil, 0, 0)",
      "[1234.600] {Default Queue}  -> wl_surface#13.commit()"], False),
]

failures = 0
for what, lines, shown in CASES:
    env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
    env["WAYLAND_DISPLAY"] = "wayland-none"
    # The program writes its log, then lives on a while, as a shown window does; one that shows nothing ends.
    program = "printf '%%s\\n' \"$@\" >&2; %s" % ("exec sleep 10" if shown else "exec sleep 0.5")
    result = subprocess.run([map_timer, "sh", "-c", program, "sh"] + lines, env=env, capture_output=True,
                            text=True, timeout=60)
    seen = result.returncode == 0 and result.stdout.startswith("map_us=")
    if seen != shown:
        failures += 1
        print(f"FAIL {what}: exit {result.returncode}, {result.stdout.strip()!r} {result.stderr.strip()!r}")
    else:
        print(f"ok   {what}")
sys.exit(1 if failures else 0)
