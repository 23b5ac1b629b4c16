#!/usr/bin/python3
"""Composes the AppStream catalogue of the three Debian packages, as a distribution's archive would, and searches
it as a software centre does: for the words users type, in English and Italian, the program and the input methods
must be found.
    scripts/check-catalogue.py <runetab.deb> <runetab-ibus.deb> <runetab-fcitx5.deb>"""

import subprocess
import sys
import tempfile

import gi

gi.require_version("AppStream", "1.0")
from gi.repository import AppStream  # noqa: E402

PROGRAM = "app.runetab.Runetab"
INPUT_METHODS = {"app.runetab.Runetab.IBus", "app.runetab.Runetab.Fcitx5"}

# (locale, what users type, the components it must find)
SEARCHES = [
    ("C", "accent", {PROGRAM}),
    ("C", "accents", {PROGRAM}),
    ("C", "special character", {PROGRAM}),
    ("C", "symbol", {PROGRAM}),
    ("C", "symbols", {PROGRAM}),
    ("C", "Euro", {PROGRAM}),
    ("C", "alt code", {PROGRAM} | INPUT_METHODS),
    ("C", "keypad", {PROGRAM} | INPUT_METHODS),
    ("C", "code page 850", {PROGRAM}),
    ("it", "accento", {PROGRAM}),
    ("it", "lettere accentate", {PROGRAM}),
    ("it", "carattere speciale", {PROGRAM}),
    ("it", "simbolo", {PROGRAM}),
    ("it", "codice Alt", {PROGRAM} | INPUT_METHODS),
]


def main(packages):
    with tempfile.TemporaryDirectory(prefix="runetab-catalogue.") as work:
        trees = []
        for number, package in enumerate(packages):
            tree = f"{work}/package{number}"
            subprocess.run(["dpkg-deb", "--extract", package, tree], check=True)
            trees.append(tree)
        composed = subprocess.run(["appstreamcli", "compose", "--no-net", "--origin=runetab",
                                   f"--result-root={work}/catalogue", *trees],
                                  capture_output=True, text=True)
        if composed.returncode != 0:
            sys.exit(f"check-catalogue: appstreamcli compose failed:\n{composed.stdout}{composed.stderr}")
        failures = []
        for locale in sorted({locale for locale, _, _ in SEARCHES}):
            pool = AppStream.Pool()
            pool.set_load_std_data_locations(False)
            pool.add_extra_data_location(f"{work}/catalogue/usr/share/swcatalog", AppStream.FormatStyle.CATALOG)
            pool.set_locale(locale)
            pool.load(None)
            for search_locale, words, wanted in SEARCHES:
                if search_locale != locale:
                    continue
                found = pool.search(words)
                found = {component.get_id() for component in (found.as_array() if hasattr(found, "as_array") else found)}
                missing = wanted - found
                print(f"  {locale:2} {words!r}: {', '.join(sorted(found)) or 'nothing'}")
                if missing:
                    failures.append(f"{words!r} ({locale}) does not find {', '.join(sorted(missing))}")
        if failures:
            sys.exit("check-catalogue: " + "; ".join(failures))


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(sys.argv[1:])
