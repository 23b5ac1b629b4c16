#!/usr/bin/env python3
"""Set-up and clean-up of the Wine prefix that each Wine test copies: a new prefix in a temporary directory of its
own, initialised offline, whose path goes to the prefix file; and its removal, with its wineserver stopped.
    wine_prefix.py create|remove <wine64> <prefix file>"""

import os
import shutil
import subprocess
import sys
import tempfile


def main():
    action, wine, prefix_file = sys.argv[1:4]
    server = os.path.join(os.path.dirname(os.path.realpath(wine)), "wineserver")
    if action == "create":
        root = tempfile.mkdtemp(prefix="runetab-wine-")
        prefix = os.path.join(root, "prefix")
        # No network, no Mono or Gecko installer, no menu entries on the Linux desktop for what the tests install.
        env = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all",
                   WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d")
        env.pop("DISPLAY", None)
        subprocess.run([wine, "wineboot", "--init"], env=env, check=True, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=240)
        subprocess.run([server, "-w"], env=env, check=True, timeout=60)
        with open(prefix_file, "w", encoding="utf-8") as file:
            file.write(prefix)
        print(f"Wine prefix: {prefix}")
    elif action == "remove":
        if not os.path.exists(prefix_file):
            return
        with open(prefix_file, encoding="utf-8") as file:
            prefix = file.read().strip()
        env = dict(os.environ, WINEPREFIX=prefix)
        subprocess.run([server, "-k"], env=env, check=False)
        subprocess.run([server, "-w"], env=env, check=False, timeout=60)
        if os.path.basename(prefix) == "prefix" and os.path.basename(os.path.dirname(prefix)).startswith("runetab-wine-"):
            shutil.rmtree(os.path.dirname(prefix), ignore_errors=True)
        os.remove(prefix_file)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
