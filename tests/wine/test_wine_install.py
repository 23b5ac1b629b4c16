#!/usr/bin/env python3
"""The Windows downloads of scripts/package-windows.sh under Wine: the MSI installs for the user with a Start-menu
entry that starts the program and an entry in the installed programs, a newer version replaces an older one (and an
older one does not replace a newer), the uninstall leaves nothing of ours but the user's settings; the zip holds the
exe, the licence and a read-me."""

import os
import subprocess
import sys
import tempfile
import zipfile

from wine_support import Failure, check, check_equal, main, wait_until

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
PRODUCT = "ASCII Runetab"
# The user's settings and the lock file that their writers share.
SETTINGS_FILES = {"AppData/Roaming/Runetab.ini", "AppData/Roaming/.Runetab.ini.lock"}


def package(wine, version=None):
    """The MSI and the zip of the current build, at the project's version or another one, in a directory of their
    own beside the Wine prefix, which goes with it."""
    out = tempfile.mkdtemp(prefix="package-", dir=os.path.dirname(wine.prefix))
    command = [os.path.join(SOURCE, "scripts", "package-windows.sh"), out] + ([version] if version else [])
    msi, zip_path = subprocess.run(command, check=True, capture_output=True, text=True,
                                   timeout=120).stdout.split()
    return msi, zip_path


def msi_property(msi, name):
    table = subprocess.run(["msiinfo", "export", msi, "Property"], check=True, capture_output=True,
                           text=True).stdout
    values = dict(line.split("\t", 1) for line in table.splitlines()[3:])
    return values[name]


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def msiexec(wine, *args):
    return subprocess.run([wine.wine, "msiexec", *args, "/qn"], env=wine.env, stdin=subprocess.DEVNULL,
                          capture_output=True, timeout=120).returncode


def installed(wine):
    """{product code: version} of every installed program of ours, as the uninstall entries give them."""
    listed = subprocess.run([wine.wine, "uninstaller", "--list"], env=wine.env, check=True, capture_output=True,
                            text=True, timeout=60)
    found = {}
    # Wine 8 lists them on standard output, Wine 10 on standard error.
    for line in (listed.stdout + listed.stderr).splitlines():
        code, _, name = line.strip().partition("|||")
        if name == PRODUCT:
            key = rf"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\{code}"
            query = subprocess.run([wine.wine, "reg", "query", key, "/v", "DisplayVersion"], env=wine.env,
                                   check=True, capture_output=True, text=True, timeout=30).stdout
            found[code] = query.split()[-1]
    return found


def user_dir(wine):
    return os.path.dirname(os.path.dirname(wine.app_data))


def installed_exe(wine):
    return os.path.join(user_dir(wine), "AppData", "Local", "Programs", PRODUCT, "runetab.exe")


def shortcut(wine):
    return os.path.join(wine.app_data, "Microsoft", "Windows", "Start Menu", "Programs", PRODUCT + ".lnk")


def files(wine):
    """Every file of the Wine prefix's C: drive, and every folder named after us. (The empty folders that the
    installer service leaves, its cache and the user's programs folder, are the system's.)"""
    drive = os.path.join(wine.prefix, "drive_c")
    found = set()
    for folder, folders, names in os.walk(drive):
        for name in names + [name for name in folders if "runetab" in name.lower()]:
            found.add(os.path.relpath(os.path.join(folder, name), drive))
    return found


def our_registry_key(wine):
    return subprocess.run([wine.wine, "reg", "query", r"HKCU\Software\ASCII Runetab"], env=wine.env,
                          capture_output=True, timeout=30).returncode == 0


def same_bytes(path, other):
    with open(path, "rb") as one, open(other, "rb") as two:
        return one.read() == two.read()


def start_from_the_start_menu(wine):
    """What a click on the Start-menu entry does: the shell opens the shortcut. Waits for the window and closes it
    as the user would, which saves the settings; gives the path of the program that showed it."""
    # The program inherits what start was given: nothing, so nobody waits for it.
    subprocess.run([wine.wine, "start", "/unix", shortcut(wine)], env=wine.env, check=True,
                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
    try:
        window = wait_until("the window that the shortcut starts",
                            lambda: (lambda w: w if w["found"] and w["visible"] else None)(wine.read("window")), 20)
    finally:
        if wine.read("window")["found"]:
            wine.send("close")
    wait_until("the program to end", lambda: not wine.read("window")["found"], 15)
    return window["exe"]


def uninstall_all(wine):
    """Whatever a failed case left installed, so that the next one starts without it."""
    for code in installed(wine):
        msiexec(wine, "/x", code)


def uninstalled_clean(wine, msi, before):
    check_equal(msiexec(wine, "/x", windows_path(msi)), 0, "exit code of the uninstall")
    check_equal(installed(wine), {}, "uninstall entries afterwards")
    check(not our_registry_key(wine), "HKCU\\Software\\ASCII Runetab removed")
    user = os.path.relpath(user_dir(wine), os.path.join(wine.prefix, "drive_c"))
    left = {os.path.relpath(path, user) for path in files(wine) - before}
    check(left <= SETTINGS_FILES, f"only the settings left, found {sorted(left)}")
    check(os.path.exists(wine.settings), "the user's settings stay")


def installs_with_a_start_menu_entry_and_uninstalls_to_the_settings(wine):
    try:
        install_start_uninstall(wine)
    finally:
        uninstall_all(wine)


def install_start_uninstall(wine):
    msi, _ = package(wine)
    version = msi_property(msi, "ProductVersion")
    before = files(wine)
    check_equal(msiexec(wine, "/i", windows_path(msi)), 0, "exit code of the install")
    check(same_bytes(installed_exe(wine), wine.exe("runetab.exe")), "the built runetab.exe in the user's programs")
    check(os.path.exists(shortcut(wine)), "a Start-menu entry")
    check_equal(list(installed(wine).values()), [version], "one uninstall entry, at the project's version")
    installed_path = "C:\\" + os.path.relpath(installed_exe(wine), os.path.join(wine.prefix, "drive_c"))
    check_equal(start_from_the_start_menu(wine).lower(), installed_path.replace("/", "\\").lower(),
                "the program that the Start-menu entry starts")
    uninstalled_clean(wine, msi, before)


def a_newer_version_replaces_an_older_and_not_the_other_way(wine):
    try:
        upgrade_and_downgrade(wine)
    finally:
        uninstall_all(wine)


def upgrade_and_downgrade(wine):
    old_msi, _ = package(wine, "0.1")
    new_msi, _ = package(wine)
    new_version = msi_property(new_msi, "ProductVersion")
    check(new_version != "0.1", "the project's version is newer than the old build's")
    before = files(wine)
    check_equal(msiexec(wine, "/i", windows_path(old_msi)), 0, "exit code of the old version's install")
    check_equal(list(installed(wine).values()), ["0.1"], "the old version installed")
    check_equal(msiexec(wine, "/i", windows_path(new_msi)), 0, "exit code of the upgrade")
    check_equal(installed(wine), {msi_property(new_msi, "ProductCode"): new_version},
                "the new version in place of the old")
    check(os.path.exists(installed_exe(wine)) and os.path.exists(shortcut(wine)), "the program and its entry kept")
    check(msiexec(wine, "/i", windows_path(old_msi)) != 0, "the old version's install refused over the new")
    check_equal(list(installed(wine).values()), [new_version], "the new version still installed")
    check(start_from_the_start_menu(wine).lower().endswith("runetab.exe"), "the upgraded program starts")
    uninstalled_clean(wine, new_msi, before)


def the_zip_holds_the_exe_the_licence_and_a_read_me(wine):
    msi, zip_path = package(wine)
    version = msi_property(msi, "ProductVersion")
    with zipfile.ZipFile(zip_path) as archive:
        check_equal(sorted(archive.namelist()), ["LICENSE.txt", "README.txt", "runetab.exe"], "the zip's files")
        check(archive.read("runetab.exe") == open(wine.exe("runetab.exe"), "rb").read(), "the built runetab.exe")
        licence = archive.read("LICENSE.txt")
        with open(os.path.join(SOURCE, "LICENSE"), "rb") as source:
            check_equal(licence, source.read().replace(b"\n", b"\r\n"), "the licence, with CR LF line ends")
        readme = archive.read("README.txt").decode("ascii")
        check(readme.startswith(f"ASCII Runetab {version}\r\n"), "the read-me names the version")
        check("\n" not in readme.replace("\r\n", ""), "the read-me has CR LF line ends only")


if __name__ == "__main__":
    try:
        subprocess.run(["wixl", "--version"], check=True, capture_output=True)
    except (OSError, subprocess.CalledProcessError):
        print("wixl is missing: run scripts/install-deps.sh", file=sys.stderr)
        raise Failure("no wixl")
    main([
        installs_with_a_start_menu_entry_and_uninstalls_to_the_settings,
        a_newer_version_replaces_an_older_and_not_the_other_way,
        the_zip_holds_the_exe_the_licence_and_a_read_me,
    ])
