#!/usr/bin/env python3
"""The contract cases (tests/contract/) against the Win32 peers: contract_win32.exe runs the table under Wine and
reads each answer back from the native windows, as tests/qt/qt_contract_test.cpp does with the Qt widgets."""

import subprocess

from wine_support import check, main


def the_win32_peers_show_what_the_layer_holds(wine):
    run = subprocess.run([wine.wine, wine.exe("contract_win32.exe")], env=wine.env, capture_output=True, timeout=180)
    output = run.stdout.decode("utf-8", "replace")
    print(output, end="")
    check(run.returncode == 0 and "FAIL" not in output and output.count("ok ") > 0,
          f"contract_win32.exe ended with {run.returncode}")


if __name__ == "__main__":
    main([the_win32_peers_show_what_the_layer_holds])
