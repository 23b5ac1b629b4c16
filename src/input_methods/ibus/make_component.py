#!/usr/bin/env python3
"""Writes the IBus component file of the Alt + keypad engines: one engine per keyboard layout and variant that the
XKB rules list, so that a user keeps their own layout while the entry is selected (GNOME applies an engine's layout
when it is chosen, on a fresh session too), and one that keeps whatever layout is in use.
   make_component.py <evdev.xml> <engine executable> <version> <output>"""

import sys
import xml.etree.ElementTree as ElementTree
from xml.sax.saxutils import escape

AUTHOR = "The ASCII Runetab developers"
SYMBOL = "Alt"
DESCRIPTION = ("Alt held with a code on the numeric keypad types its character when Alt is released: "
               "code page 850, or 1252 after a leading zero")


def languages(item):
    return [language.text for language in item.findall("languageList/iso639Id") if language.text]


def engine(name, layout, variant, language, longname):
    fields = [("name", name), ("longname", longname), ("description", DESCRIPTION), ("language", language),
              ("license", "MIT"), ("author", AUTHOR), ("layout", layout),
              ("layout_variant", variant), ("symbol", SYMBOL), ("icon", "ibus-keyboard"), ("rank", "0")]
    lines = [f"      <{tag}>{escape(value)}</{tag}>" for tag, value in fields if value]
    return "    <engine>\n" + "\n".join(lines) + "\n    </engine>\n"


def main(rules, executable, version, output):
    engines = [engine("runetab", "default", "", "", "Alt codes: the layout in use")]
    for layout in ElementTree.parse(rules).getroot().findall("layoutList/layout"):
        item = layout.find("configItem")
        name = item.findtext("name")
        layout_languages = languages(item)
        engines.append(engine(f"runetab:{name}", name, "", (layout_languages or [""])[0],
                              "Alt codes: " + item.findtext("description")))
        for variant in layout.findall("variantList/variant/configItem"):
            variant_name = variant.findtext("name")
            language = (languages(variant) or layout_languages or [""])[0]
            engines.append(engine(f"runetab:{name}:{variant_name}", name, variant_name, language,
                                  "Alt codes: " + variant.findtext("description")))
    with open(output, "w", encoding="utf-8") as out:
        out.write('<?xml version="1.0" encoding="utf-8"?>\n<component>\n'
                  "  <name>app.runetab.Runetab.AltCodes</name>\n"
                  "  <description>Alt + keypad character entry</description>\n"
                  f"  <exec>{escape(executable)}</exec>\n"
                  f"  <version>{escape(version)}</version>\n"
                  "  <license>MIT</license>\n"
                  f"  <author>{escape(AUTHOR)}</author>\n"
                  "  <textdomain>runetab</textdomain>\n"
                  "  <engines>\n" + "".join(engines) + "  </engines>\n</component>\n")


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
