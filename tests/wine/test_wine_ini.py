#!/usr/bin/env python3
"""The program's settings file reader against the system's own GetPrivateProfileStringA under Wine, over the
fuzzer's corpus and the value forms of the settings file. Where the two read a key differently, the program's rules
decide (src/platform/ini/ini_text.h); each known difference is listed in ini_differences.txt, and the test fails when a
difference comes or goes."""

import glob
import json
import os
import subprocess

from wine_support import check_equal, main

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "..", "..", "fuzz", "corpus", "ini")
EXPECTED = os.path.join(HERE, "ini_differences.txt")


def differences(wine, name, content):
    with open(os.path.join(wine.app_data, "probe.ini"), "wb") as file:
        file.write(content)
    probe = subprocess.run([wine.wine, wine.exe("ini_probe.exe"), "probe.ini"], env=wine.env,
                           capture_output=True, timeout=30)
    check_equal(probe.returncode, 0, f"ini_probe's exit code on {name}, saying {probe.stderr.decode('utf-8', 'replace')!r}")
    output = probe.stdout.decode("utf-8")
    found = []
    for line in output.splitlines():
        key = json.loads(line)
        found.append(f"{name}: [{key['section']}] {key['key']}: ours {key['ours']!r}, system {key['system']!r}")
    return found


def the_reader_reads_as_the_system_does_but_where_listed(wine):
    files = {os.path.basename(path): open(path, "rb").read()
             for path in sorted(glob.glob(os.path.join(CORPUS, "*.ini"))) + [os.path.join(HERE, "ini_value_forms.ini")]}
    files["long-value.ini"] = b"[Options]\r\nLong=" + b"x" * 1500 + b"\r\n"
    found = []
    for name, content in files.items():
        found += differences(wine, name, content)
    os.remove(os.path.join(wine.app_data, "probe.ini"))
    for line in found:
        print(line)
    with open(EXPECTED, encoding="utf-8") as file:
        expected = [line.rstrip("\n") for line in file if line.strip() and not line.startswith("#")]
    check_equal(sorted(found), sorted(expected), "differences from GetPrivateProfileStringA")


if __name__ == "__main__":
    main([the_reader_reads_as_the_system_does_but_where_listed])
