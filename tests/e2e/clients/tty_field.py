#!/usr/bin/env python3
"""Runs in a terminal emulator: tty_field.py <fifo>. Reads the terminal raw and writes, like alt_entry_target,
"ready" and then "text <monotonic us> <whole text>" after each read into the fifo. A character typed with Alt
down arrives with an Escape before it, which shows."""

import codecs
import os
import sys
import time
import tty

with open(sys.argv[1], "w", encoding="utf-8") as out:
    tty.setraw(0)
    out.write("ready\n")
    out.flush()
    decoder = codecs.getincrementaldecoder("utf-8")(errors="replace")
    text = ""
    while True:
        data = os.read(0, 4096)
        if not data:
            break
        text += decoder.decode(data)
        out.write(f"text {time.monotonic_ns() // 1000} {text}\n")
        out.flush()
