#!/usr/bin/python3
"""Start-up on GNOME Shell and KWin, each started headless (tests/desktops/), on Xwayland and on native Wayland:
runetab against the bare Qt window of bench/bare_qt_window.cpp, launched alternately, medians of the time from exec
to the window's map (bench/map_timer.cpp) and of the resident memory a second later. Figures only: a desktop that
does not start, or a window that does not show, is reported as "no figures", and the script still ends with 0.
  bench-desktops.py <runetab> <bare_qt_window> <map_timer> [runs of each, default 7]
Give it stripped programs (the packaged runetab, a stripped copy of the bare window): KWin reads a client's whole
executable at each Wayland connection, so debugging sections would count."""

import os
import re
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "desktops"))

from desktop_session import Desktop  # noqa: E402


def environment(desktop, platform, home):
    env = dict(os.environ, XDG_CONFIG_HOME=home, XDG_RUNTIME_DIR=home)
    env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)  # as on a desktop without a screen reader
    for name, value in desktop.client_env(platform).items():
        if value is None:
            env.pop(name, None)
        else:
            env[name] = value
    return env


def measure(map_timer, program, env):
    line = subprocess.run([map_timer, program], env=env, capture_output=True, text=True, timeout=60).stdout
    found = re.search(r"map_us=(\d+) rss_kb=(\d+) pss_kb=(\d+)", line)
    if not found:
        raise RuntimeError(f"{program} showed no window")
    return tuple(int(v) for v in found.groups())


def first_line(failure):
    return (str(failure).strip().splitlines() or [type(failure).__name__])[0]


def measure_platform(desktop, platform, runetab, bare, map_timer, runs):
    """Medians of map, VmRSS and PSS for "runetab" and "bare", launched alternately."""
    with tempfile.TemporaryDirectory() as home:
        os.chmod(home, 0o700)
        env = environment(desktop, platform, home)
        results = {"runetab": [], "bare": []}
        measure(map_timer, runetab, env)  # not counted: the files into the page cache
        measure(map_timer, bare, env)
        for _ in range(runs):
            results["runetab"].append(measure(map_timer, runetab, env))
            results["bare"].append(measure(map_timer, bare, env))
    return {label: [statistics.median(run[i] for run in values) for i in range(3)]
            for label, values in results.items()}


def print_medians(title, medians):
    print(f"{title}:")
    print(f"  {'':22} {'map (ms)':>12} {'VmRSS (MB)':>12} {'PSS (MB)':>12}")
    for label in ("runetab", "bare"):
        m, r, p = medians[label]
        print(f"  {'bare Qt window' if label == 'bare' else label:22} {m / 1000:12.1f} {r / 1024:12.1f}"
              f" {p / 1024:12.1f}")
    ratios = [a / b for a, b in zip(medians["runetab"], medians["bare"])]
    print(f"  {'runetab / bare':22} " + " ".join(f"{q:11.2f}x" for q in ratios))


def compositor_version(name, package):
    """"GNOME Shell 48.7", "KWin 6.3.6": the release's, from its package's version (kwin_wayland cannot be run
    here as it is installed, with a file capability)."""
    version = subprocess.run(["dpkg-query", "-W", "-f=${Version}", package], capture_output=True, text=True).stdout
    upstream = re.match(r"(?:\d+:)?([\d.]+)", version)
    return f"{name} {upstream.group(1)}" if upstream else name


def main(runetab, bare, map_timer, runs=7):
    with open("/proc/loadavg", encoding="ascii") as load:
        print(f"Medians of {runs} runs each, exec to map and memory 1 s after the map"
              f" (load average {' '.join(load.read().split()[:3])}):")
    for kind, name in (("gnome", compositor_version("GNOME Shell", "gnome-shell")),
                       ("kde", compositor_version("KWin", "kwin-wayland"))):
        titles = {platform: f"{name}, {'Xwayland' if platform == 'x11' else 'native Wayland'}"
                  for platform in ("x11", "wayland")}
        try:
            desktop = Desktop(kind, x11=True)
        except (RuntimeError, OSError) as failure:
            print(f"{name}: no figures, {first_line(failure)}")
            continue
        with desktop:
            for platform, title in titles.items():
                try:
                    print_medians(title, measure_platform(desktop, platform, runetab, bare, map_timer, runs))
                except (RuntimeError, subprocess.TimeoutExpired) as failure:
                    print(f"{title}: no figures, {first_line(failure)}")
                sys.stdout.flush()


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]) if len(sys.argv) > 4 else 7)
