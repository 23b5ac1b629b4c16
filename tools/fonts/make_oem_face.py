#!/usr/bin/env python3
"""Makes the program's own OEM face, "Runetab OEM": every character of code page 850 (with the classic symbols for
codes 1 to 31 and 127), drawn pixel for pixel from the 16-pixel Terminus console font (Debian's fonts-terminus), as a
TrueType font whose outlines are those pixels. Windows draws the list with it where the system has
no OEM "Terminal" face (Wine). Terminus Font is under the SIL Open Font License 1.1 with the Reserved Font Name
"Terminus Font", so the face made here has a name of its own and carries the licence in its name table.

    make_oem_face.py <TerminusTTF .ttf> <code_pages.cpp> <out.ttf>
"""

import re
import struct
import subprocess
import sys

FAMILY = "Runetab OEM"
PIXEL = 128          # font units per pixel
CELL_WIDTH, CELL_HEIGHT = 8, 16
ASCENT_PIXELS = 12   # Terminus 16: twelve rows above the baseline, four below
# The font has the filled pointers only as the triangles; the chart's codes 16 and 17 are drawn with them.
STAND_INS = {0x25BA: 0x25B6, 0x25C4: 0x25C0}
COPYRIGHT = ("Drawn from Terminus Font, Copyright (c) 2010 Dimitar Toshkov Zhekov, with Reserved Font Name "
             "\"Terminus Font\". Converted to outlines and renamed for ASCII Runetab.")
LICENSE = ("This Font Software is licensed under the SIL Open Font License, Version 1.1. This license is available "
           "with a FAQ at: https://openfontlicense.org")
LICENSE_URL = "https://openfontlicense.org"


def cp850_code_points(code_pages_cpp):
    source = open(code_pages_cpp, encoding="utf-8").read()
    table = source.split("kCp850ToUnicode[256] = {")[1].split("};")[0]
    points = [int(value, 16) for value in re.findall(r"0x([0-9A-Fa-f]{4})", table)]
    if len(points) != 256:
        sys.exit(f"make_oem_face: expected 256 entries in the code page 850 table, found {len(points)}")
    return points[1:]


def render_cells(font, code_points):
    """Each character drawn at 16 pixels, unsmoothed, as rows of 0 and 1 in its 8 by 16 cell. ImageMagick draws
    them all on one line; the full block, which fills its cell, shows where the cells lie."""
    chars = [chr(STAND_INS.get(code, code)) for code in code_points] + ["\u2588"]
    text = "".join(chars).replace("\\", "\\\\").replace("%", "%%")
    image = subprocess.run(["convert", "-background", "black", "-fill", "white", "-font", font, "-density", "96",
                            "-pointsize", "12", "+antialias", "label:" + text, "-depth", "8", "pgm:-"],
                           check=True, capture_output=True).stdout
    fields = image.split(maxsplit=4)
    if fields[0] != b"P5":
        sys.exit("make_oem_face: ImageMagick gave no greyscale image")
    width, height, pixels = int(fields[1]), int(fields[2]), fields[4]
    lit = [[pixels[y * width + x] > 127 for x in range(width)] for y in range(height)]
    rows = [y for y in range(height) if lit[y][width - 1] or lit[y][width - 2]]
    lit_columns = [x for x in range(width) if all(lit[y][x] for y in rows)] if rows else []
    left = lit_columns[-1] + 1 - len(chars) * CELL_WIDTH if lit_columns else -1
    if len(rows) != CELL_HEIGHT or left < 0 or lit_columns[-CELL_WIDTH] != left + (len(chars) - 1) * CELL_WIDTH:
        sys.exit(f"make_oem_face: the characters were not drawn in {CELL_WIDTH} by {CELL_HEIGHT} cells")
    cells = {}
    for index, code in enumerate(code_points):
        x = left + index * CELL_WIDTH
        cells[code] = [[int(lit[y][x + c]) for c in range(CELL_WIDTH)] for y in rows]
    return cells


def rectangles(pixels):
    """The pixels as rectangles (x0, y0, x1, y1) in rows from the top: runs of a row, merged downwards."""
    open_runs, done = {}, []
    for y, row in enumerate(pixels + [[0] * len(pixels[0])]):
        runs, x = [], 0
        while x < len(row):
            if row[x]:
                start = x
                while x < len(row) and row[x]:
                    x += 1
                runs.append((start, x))
            else:
                x += 1
        still = {}
        for run in runs:
            still[run] = open_runs.pop(run, y)
        done += [(x0, top, x1, y) for (x0, x1), top in open_runs.items()]
        open_runs = still
    return done


def glyph_record(pixels):
    boxes = rectangles(pixels)
    if not boxes:
        return b"", (0, 0, 0, 0), 0, 0
    contours = []
    for x0, y0, x1, y1 in boxes:
        left, right = x0 * PIXEL, x1 * PIXEL
        top, bottom = (ASCENT_PIXELS - y0) * PIXEL, (ASCENT_PIXELS - y1) * PIXEL
        # Clockwise, as TrueType fills.
        contours.append([(left, bottom), (left, top), (right, top), (right, bottom)])
    points = [point for contour in contours for point in contour]
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    box = (min(xs), min(ys), max(xs), max(ys))
    data = struct.pack(">h4h", len(contours), *box)
    end = -1
    for contour in contours:
        end += len(contour)
        data += struct.pack(">H", end)
    data += struct.pack(">H", 0)
    data += bytes([1]) * len(points)
    previous = (0, 0)
    xdata, ydata = b"", b""
    for x, y in points:
        xdata += struct.pack(">h", x - previous[0])
        ydata += struct.pack(">h", y - previous[1])
        previous = (x, y)
    data += xdata + ydata
    return data, box, len(points), len(contours)


def cmap_table(mapping):
    codes = sorted(mapping)
    segments = [(code, code, (mapping[code] - code) % 65536) for code in codes] + [(0xFFFF, 0xFFFF, 1)]
    count = len(segments)
    search = 2 ** (count.bit_length() - 1)
    sub = struct.pack(">7H", 4, 0, 0, count * 2, search * 2, search.bit_length() - 1, count * 2 - search * 2)
    sub += b"".join(struct.pack(">H", end) for _, end, _ in segments) + b"\0\0"
    sub += b"".join(struct.pack(">H", start) for start, _, _ in segments)
    sub += b"".join(struct.pack(">H", delta) for _, _, delta in segments)
    sub += b"\0\0" * count
    sub = sub[:2] + struct.pack(">H", len(sub)) + sub[4:]
    return struct.pack(">HHHHI", 0, 1, 3, 1, 12) + sub


def name_table():
    names = {0: COPYRIGHT, 1: FAMILY, 2: "Regular", 3: FAMILY + " 1.0", 4: FAMILY, 5: "Version 1.0",
             6: FAMILY.replace(" ", ""), 13: LICENSE, 14: LICENSE_URL}
    records, strings = b"", b""
    for name_id, text in names.items():
        encoded = text.encode("utf-16-be")
        records += struct.pack(">6H", 3, 1, 0x409, name_id, len(encoded), len(strings))
        strings += encoded
    return struct.pack(">3H", 0, len(names), 6 + 12 * len(names)) + records + strings


def checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(f">{len(data) // 4}I", data)) & 0xFFFFFFFF


def build(glyph_pixels, width, height, code_points):
    mapping, records = {}, [glyph_record([[0] * width for _ in range(height)])]
    for code in code_points:
        mapping[code] = len(records)
        records.append(glyph_record(glyph_pixels[code]))
    advance = width * PIXEL
    descent = (height - ASCENT_PIXELS) * PIXEL
    ascent = ASCENT_PIXELS * PIXEL
    glyf, loca = b"", []
    for data, _, _, _ in records:
        loca.append(len(glyf))
        glyf += data + b"\0" * (-len(data) % 4)
    loca.append(len(glyf))
    boxes = [box for data, box, _, _ in records if data]
    bbox = (min(b[0] for b in boxes), min(b[1] for b in boxes), max(b[2] for b in boxes), max(b[3] for b in boxes))
    count = len(records)
    tables = {
        b"OS/2": struct.pack(">HhHHHhhhhhhhhhhh10B4I4sHHHhhhHHII", 1, advance, 400, 5, 0,
                             advance // 2, height * PIXEL // 2, 0, 0, advance // 2, height * PIXEL // 2, 0, 0,
                             PIXEL, ascent // 2, 0, 2, 0, 6, 9, 0, 0, 0, 0, 0, 0,
                             0x8000_00FF, 0x0000_0000, 0, 0, b"RNTB", 0x40,
                             min(mapping), min(max(mapping), 0xFFFF), ascent, -descent, 0, ascent, descent,
                             0x0000_0001, 0xC000_0000),
        b"cmap": cmap_table(mapping),
        b"glyf": glyf,
        b"head": struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0x000B, height * PIXEL,
                             0, 0, *bbox, 0, 8, 2, 1, 0),
        b"hhea": struct.pack(">Ihhh H hhh hhh hhhhh H", 0x00010000, ascent, -descent, 0, advance,
                             bbox[0], advance - bbox[2], bbox[2], 1, 0, 0, 0, 0, 0, 0, 0, count),
        b"hmtx": b"".join(struct.pack(">Hh", advance, box[0] if data else 0) for data, box, _, _ in records),
        b"loca": b"".join(struct.pack(">I", offset) for offset in loca),
        b"maxp": struct.pack(">IHHHHHHHHHHHHHH", 0x00010000, count, max(r[2] for r in records),
                             max(r[3] for r in records), 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0),
        b"name": name_table(),
        b"post": struct.pack(">IIhhIIIII", 0x00030000, 0, -2 * PIXEL, PIXEL, 1, 0, 0, 0, 0),
    }
    tags = sorted(tables)
    search = 2 ** (len(tags).bit_length() - 1)
    header = struct.pack(">IHHHH", 0x00010000, len(tags), search * 16, search.bit_length() - 1,
                         len(tags) * 16 - search * 16)
    offset = len(header) + 16 * len(tags)
    directory, body = b"", b""
    for tag in tags:
        data = tables[tag]
        directory += struct.pack(">4sIII", tag, checksum(data), offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    font = bytearray(header + directory + body)
    head_at = offset + sum(len(tables[t]) + (-len(tables[t]) % 4) for t in tags[:tags.index(b"head")])
    struct.pack_into(">I", font, head_at + 8, (0xB1B0AFBA - checksum(bytes(font))) & 0xFFFFFFFF)
    return bytes(font)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    source, code_pages, output = sys.argv[1:]
    code_points = cp850_code_points(code_pages)
    cells = render_cells(source, code_points)
    blank = [chr(code) for code in code_points if code != 0x20 and code != 0xA0 and not any(map(any, cells[code]))]
    if blank:
        sys.exit(f"make_oem_face: {source} draws nothing for {' '.join(blank)}")
    open(output, "wb").write(build(cells, CELL_WIDTH, CELL_HEIGHT, code_points))


if __name__ == "__main__":
    main()
