#!/usr/bin/python3
"""Checks the Windows installer's tables as Windows Installer's validation (ICE) and the installed programs' list
would: every folder the install makes in the user's profile is removed with it (ICE64), the exe's file version is
filled in, the product code belongs to the version (the same for every build of it, another for another version,
under the one upgrade code), and the list's entry gets the install location and size.
    scripts/check-msi.py <runetab-<version>-x64.msi> <the same at another version>"""

import subprocess
import sys

# The folders of the user's profile that Windows Installer knows by name; a folder inside one is the install's own.
PROFILE_FOLDERS = {"AppDataFolder", "LocalAppDataFolder", "ProgramMenuFolder", "StartMenuFolder", "DesktopFolder",
                   "PersonalFolder", "StartupFolder", "TemplateFolder", "FavoritesFolder", "SendToFolder",
                   "NetHoodFolder", "PrintHoodFolder", "RecentFolder", "MyPicturesFolder", "AdminToolsFolder"}


def table(msi, name):
    """The rows of a table, each a list of its columns (msiinfo export: three header lines, then tab-separated)."""
    text = subprocess.run(["msiinfo", "export", msi, name], check=True, capture_output=True, text=True).stdout
    return [line.split("\t") for line in text.splitlines()[3:]]


def properties(msi):
    return {row[0]: row[1] for row in table(msi, "Property")}


def ice64(msi):
    """Folders under a profile folder, but for the named ones themselves, that no RemoveFile row removes."""
    parents = {row[0]: row[1] for row in table(msi, "Directory")}
    removed = {row[3] for row in table(msi, "RemoveFile")}

    def in_profile(directory):
        while directory:
            directory = parents.get(directory)
            if directory in PROFILE_FOLDERS:
                return True
        return False
    return sorted(d for d in parents if d not in PROFILE_FOLDERS and in_profile(d) and d not in removed)


def main(msi, other_msi):
    failures = []
    left = ice64(msi)
    if left:
        failures.append(f"ICE64: folders in the user's profile that the uninstall leaves: {', '.join(left)}")
    props, other = properties(msi), properties(other_msi)
    version = props["ProductVersion"]
    wanted_file_version = ".".join((version.split(".") + ["0"] * 4)[:4])
    for row in table(msi, "File"):
        if row[2].endswith("runetab.exe") and row[4] != wanted_file_version:
            failures.append(f"File table: runetab.exe's version is {row[4]!r}, not {wanted_file_version}")
    if props["UpgradeCode"] != other["UpgradeCode"]:
        failures.append("the upgrade code changed with the version")
    if props["ProductCode"] == other["ProductCode"]:
        failures.append(f"versions {version} and {other['ProductVersion']} have the same product code")
    if not props.get("ARPSIZE", "").isdigit() or int(props["ARPSIZE"]) <= 0:
        failures.append(f"no size for the installed programs' list (ARPSIZE {props.get('ARPSIZE')!r})")
    # ARPINSTALLLOCATION is set from INSTALLDIR once costing has resolved it and before the product is registered.
    actions = {row[0]: row for row in table(msi, "CustomAction")}
    sequence = {row[0]: int(row[2]) for row in table(msi, "InstallExecuteSequence")}
    setters = [name for name, row in actions.items() if row[2] == "ARPINSTALLLOCATION" and row[3] == "[INSTALLDIR]"]
    if not any(sequence["CostFinalize"] < sequence.get(name, 0) < sequence["RegisterProduct"] for name in setters):
        failures.append("no action sets ARPINSTALLLOCATION between CostFinalize and RegisterProduct")
    if failures:
        sys.exit("check-msi: " + "; ".join(failures))
    print(f"check-msi: ICE64, file version {wanted_file_version}, product code {props['ProductCode']} of "
          f"version {version}, install location and size: as expected")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(*sys.argv[1:])
