#!/usr/bin/env python3
"""alt_entry_clients.py <runetab> <alt_entry_target> [runs] [client...]: on an X11 desktop, runetab and a program of
each toolkit with a text field; per program, the characters lost over 200 quick Alt + keypad entries (é € ╔ ☺ in
turn, 12 ms between keys) and the time from Alt's release to the character in the field (median and maximum).
Figures only: a program that is not installed is named and skipped."""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import typing_clients  # noqa: E402

QUICK = [("130", "é"), ("0128", "€"), ("201", "╔"), ("1", "☺")]


def lost(expected, got):
    """Characters of expected missing from got, matched in order."""
    position = 0
    missing = 0
    for character in expected:
        found = got.find(character, position)
        if found < 0:
            missing += 1
        else:
            position = found + 1
    return missing


def measure(field, keyboard, runs):
    expected = ""
    start = field.text
    for i in range(200):
        code, character = QUICK[i % len(QUICK)]
        keyboard.alt_code(code, gap_ms=12)
        expected += character
        time.sleep(0.012)
    try:
        field.wait_for(lambda: field.text == start + expected, "the 200 entries", timeout=10)
    except typing_clients.Failure:
        pass
    field.settle(0.3)
    missing = lost(expected, field.text[len(start):])
    extra = len(field.text) - len(start) - (len(expected) - missing)
    return missing, extra, latency(field, runs, lambda: keyboard.alt_code("130"), "é"), \
        latency(field, runs, lambda: keyboard.send([(keyboard.x, True), (keyboard.x, False)]), "x")


def latency(field, runs, send, character):
    """Milliseconds from the last key sent to the character in the field, of each run that got it."""
    latencies = []
    for _ in range(runs):
        before = field.text
        sent = send()
        arrived = field.arrival_after(sent, before + character, timeout=3)
        if arrived is not None:
            latencies.append((arrived - sent) / 1000)
        time.sleep(0.1)
        field.settle(0.05)
    return latencies


def figures(latencies, runs):
    if not latencies:
        return "nothing arrived"
    text = f"median {statistics.median(latencies):6.2f} ms, max {max(latencies):6.2f} ms"
    return text if len(latencies) == runs else text + f" ({runs - len(latencies)} never came)"


def main():
    runetab, target = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 21
    wanted = sys.argv[4:] or ["qt", "gtk3", "gtk4", "tk", "xterm", "chromium", "firefox"]
    home = tempfile.mkdtemp(prefix="runetab-bench-")
    program = subprocess.Popen([runetab], env=dict(os.environ, QT_QPA_PLATFORM="xcb", XDG_CONFIG_HOME=home),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1.5)
    keyboard = typing_clients.Keyboard()
    print(f"Alt + keypad entry per program: characters lost of 200 quick entries (12 ms between keys), and Alt's "
          f"release to the character (Alt 130, {runs} runs), beside a plain key's press to its character")
    try:
        for name in wanted:
            if not typing_clients.available(name):
                print(f"  {name:12} not installed")
                continue
            field = None
            try:
                field = typing_clients.qt_field(target) if name == "qt" else typing_clients.FIELDS[name]()
                missing, extra, entry, plain = measure(field, keyboard, runs)
                print(f"  {field.name:12} lost {missing:3} of 200, {extra} extra; Alt 130: {figures(entry, runs)}; "
                      f"a plain x: {figures(plain, runs)}", flush=True)
            except typing_clients.Failure as failure:
                print(f"  {name:12} could not be measured: {failure}", flush=True)
            finally:
                if field:
                    field.stop()
    finally:
        keyboard.close()
        program.terminate()
        program.wait()
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    main()
