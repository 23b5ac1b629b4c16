#!/usr/bin/env python3
"""Takes the README's picture of the Windows program under Wine, from a first start in a Wine prefix of its own:
  screenshot-windows.py <wine64> <build-windows/bin> <picture>
Run it on a desktop with a window manager (scripts/screenshot-windows.sh does)."""

import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "wine"))

from wine_support import Program, Wine, wait_until  # noqa: E402


def main():
    wine_path, bin_dir, picture = sys.argv[1:4]
    with tempfile.TemporaryDirectory(prefix="runetab-screenshot-") as root:
        prefix_file = os.path.join(root, "prefix.txt")
        creator = os.path.join(HERE, "..", "tests", "wine", "wine_prefix.py")
        subprocess.run([sys.executable, creator, "create", wine_path, prefix_file], check=True)
        try:
            with open(prefix_file, encoding="utf-8") as file:
                wine = Wine(wine_path, bin_dir, file.read().strip())
            wine.start_server()
            program = Program(wine)
            program.state()
            subprocess.run(["xdotool", "mousemove", "0", "767"], check=True)
            time.sleep(1.5)
            window = wait_until("the X window", lambda: subprocess.run(
                ["xdotool", "search", "--onlyvisible", "--name", "^ASCII Runetab$"],
                capture_output=True, text=True).stdout.split())[0]
            subprocess.run(["import", "-window", window, picture], check=True)
            program.kill()
            wine.stop_server()
        finally:
            subprocess.run([sys.executable, creator, "remove", wine_path, prefix_file], check=True)


if __name__ == "__main__":
    main()
