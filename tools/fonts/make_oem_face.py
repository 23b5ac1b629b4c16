#!/usr/bin/env python3
"""Makes the program's own OEM faces, "Runetab OEM <size>": every character of code page 850 (with the classic
symbols for codes 1 to 31 and 127), pixel for pixel from one of the bitmap sizes of the Terminus console font
(Debian's fonts-terminus), as a TrueType font whose outlines are those pixels, one font per size. At its own size
(or a whole multiple of it) such a face is drawn exactly; at any other it would lose pixels. Windows draws the list
with them where the system has no OEM "Terminal" face (Wine). Terminus Font is under the SIL Open Font License 1.1
with the Reserved Font Name "Terminus Font", so the faces made here have a name of their own and carry the licence
in their name table.

    make_oem_face.py <TerminusTTF .ttf> <code_pages.cpp> <out dir> <pixel size>...

writes <out dir>/runetab_oem_<size>.ttf for each size. The pixels are read from the font's own bitmaps (its EBLC and
EBDT tables), so nothing depends on how a renderer lays the characters out.
"""

import os
import re
import struct
import sys

FAMILY = "Runetab OEM"
PIXEL = 128          # font units per pixel
# The font has the filled pointers only as the triangles; the chart's codes 16 and 17 are drawn with them.
STAND_INS = {0x25BA: 0x25B6, 0x25C4: 0x25C0}
COPYRIGHT = ("Drawn from Terminus Font, Copyright (c) 2010 Dimitar Toshkov Zhekov, with Reserved Font Name "
             "\"Terminus Font\". Converted to outlines and renamed for ASCII Runetab.")
LICENSE = ("This Font Software is licensed under the SIL Open Font License, Version 1.1. This license is available "
           "with a FAQ at: https://openfontlicense.org")
LICENSE_URL = "https://openfontlicense.org"


def fail(message):
    sys.exit(f"make_oem_face: {message}")


def cp850_code_points(code_pages_cpp):
    source = open(code_pages_cpp, encoding="utf-8").read()
    table = source.split("kCp850ToUnicode[256] = {")[1].split("};")[0]
    points = [int(value, 16) for value in re.findall(r"0x([0-9A-Fa-f]{4})", table)]
    if len(points) != 256:
        fail(f"expected 256 entries in the code page 850 table, found {len(points)}")
    return points[1:]


def font_tables(data):
    count = struct.unpack_from(">H", data, 4)[0]
    tables = {}
    for index in range(count):
        tag, _, offset, length = struct.unpack_from(">4sIII", data, 12 + 16 * index)
        tables[tag] = data[offset:offset + length]
    return tables


def glyph_ids(cmap):
    """Code point to glyph index, from the Windows Unicode subtable (format 4)."""
    count = struct.unpack_from(">H", cmap, 2)[0]
    for index in range(count):
        platform, encoding, offset = struct.unpack_from(">HHI", cmap, 4 + 8 * index)
        if (platform, encoding) == (3, 1) and struct.unpack_from(">H", cmap, offset)[0] == 4:
            break
    else:
        fail("the font has no Unicode character map of format 4")
    segments = struct.unpack_from(">H", cmap, offset + 6)[0] // 2
    ends_at = offset + 14
    starts_at = ends_at + 2 * segments + 2
    deltas_at = starts_at + 2 * segments
    ranges_at = deltas_at + 2 * segments
    ids = {}
    for segment in range(segments):
        end, start = (struct.unpack_from(">H", cmap, at + 2 * segment)[0] for at in (ends_at, starts_at))
        delta, range_offset = (struct.unpack_from(">H", cmap, at + 2 * segment)[0] for at in (deltas_at, ranges_at))
        for code in range(start, min(end, 0xFFFE) + 1):
            if range_offset == 0:
                glyph = (code + delta) % 65536
            else:
                glyph = struct.unpack_from(">H", cmap, ranges_at + 2 * segment + range_offset + 2 * (code - start))[0]
                glyph = (glyph + delta) % 65536 if glyph else 0
            if glyph:
                ids[code] = glyph
    return ids


def strike(eblc, ebdt, size):
    """The bitmaps of one size: (cell width, ascent, {glyph: (width, height, bearing x, bearing y, bits)}), with the
    bits of each glyph's rows packed as the font holds them (bit-aligned or byte-aligned, as its format says)."""
    count = struct.unpack_from(">I", eblc, 4)[0]
    for index in range(count):
        record = 8 + 48 * index
        if eblc[record + 44] == size and eblc[record + 45] == size:
            break
    else:
        fail(f"the font has no bitmaps of {size} pixels")
    array_at, _, subtables = struct.unpack_from(">III", eblc, record)
    ascent, width_max = struct.unpack_from(">b", eblc, record + 16)[0], eblc[record + 18]
    if eblc[record + 46] != 1:
        fail(f"the {size}-pixel bitmaps are not one bit deep")
    glyphs = {}
    for subtable in range(subtables):
        first, last, extra = struct.unpack_from(">HHI", eblc, array_at + 8 * subtable)
        at = array_at + extra
        index_format, image_format, image_at = struct.unpack_from(">HHI", eblc, at)
        if index_format == 1:
            offsets = [struct.unpack_from(">I", eblc, at + 8 + 4 * i)[0] for i in range(last - first + 2)]
        elif index_format == 2:
            image_size = struct.unpack_from(">I", eblc, at + 8)[0]
            offsets = [image_size * i for i in range(last - first + 2)]
            constant = struct.unpack_from(">BBbbB", eblc, at + 12)
        else:
            fail(f"the {size}-pixel bitmaps have an index of format {index_format}, which this reader does not know")
        for glyph in range(first, last + 1):
            data = ebdt[image_at + offsets[glyph - first]:image_at + offsets[glyph - first + 1]]
            if image_format in (1, 2):
                height, width, bearing_x, bearing_y, _ = struct.unpack_from(">BBbbB", data)
                bits = data[5:]
            elif image_format == 5 and index_format == 2:
                height, width, bearing_x, bearing_y, _ = constant
                bits = data
            else:
                fail(f"the {size}-pixel bitmaps have images of format {image_format}, which this reader does not know")
            glyphs[glyph] = (width, height, bearing_x, bearing_y, bits, image_format == 1)
    return width_max, ascent, glyphs


def cells_of(font_path, code_points, size):
    """Each character as rows of 0 and 1 in its cell, size pixels high, and the cell's width and ascent."""
    tables = font_tables(open(font_path, "rb").read())
    for tag in (b"cmap", b"EBLC", b"EBDT"):
        if tag not in tables:
            fail(f"{font_path} has no {tag.decode()} table")
    ids = glyph_ids(tables[b"cmap"])
    width, ascent, glyphs = strike(tables[b"EBLC"], tables[b"EBDT"], size)
    cells, missing = {}, []
    for code in code_points:
        glyph = ids.get(STAND_INS.get(code, code))
        if glyph not in glyphs:
            missing.append(chr(code))
            continue
        glyph_width, glyph_height, bearing_x, bearing_y, bits, byte_aligned = glyphs[glyph]
        row_bits = (glyph_width + 7) // 8 * 8 if byte_aligned else glyph_width
        cell = [[0] * width for _ in range(size)]
        for row in range(glyph_height):
            for column in range(glyph_width):
                bit = row * row_bits + column
                y, x = ascent - bearing_y + row, bearing_x + column
                if bits[bit // 8] >> (7 - bit % 8) & 1:
                    if not (0 <= y < size and 0 <= x < width):
                        fail(f"{chr(code)} reaches out of its {width} by {size} cell")
                    cell[y][x] = 1
        cells[code] = cell
    if missing:
        fail(f"{font_path} has no {size}-pixel bitmap for {' '.join(missing)}")
    return cells, width, ascent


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


def glyph_record(pixels, ascent_pixels):
    boxes = rectangles(pixels)
    if not boxes:
        return b"", (0, 0, 0, 0), 0, 0
    contours = []
    for x0, y0, x1, y1 in boxes:
        left, right = x0 * PIXEL, x1 * PIXEL
        top, bottom = (ascent_pixels - y0) * PIXEL, (ascent_pixels - y1) * PIXEL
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


def name_table(family):
    names = {0: COPYRIGHT, 1: family, 2: "Regular", 3: family + " 1.0", 4: family, 5: "Version 1.0",
             6: family.replace(" ", ""), 13: LICENSE, 14: LICENSE_URL}
    records, strings = b"", b""
    for name_id, text in names.items():
        encoded = text.encode("utf-16-be")
        records += struct.pack(">6H", 3, 1, 0x409, name_id, len(encoded), len(strings))
        strings += encoded
    return struct.pack(">3H", 0, len(names), 6 + 12 * len(names)) + records + strings


def checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(f">{len(data) // 4}I", data)) & 0xFFFFFFFF


def build(glyph_pixels, width, height, ascent_pixels, code_points, family):
    mapping, records = {}, [glyph_record([[0] * width for _ in range(height)], ascent_pixels)]
    for code in code_points:
        mapping[code] = len(records)
        records.append(glyph_record(glyph_pixels[code], ascent_pixels))
    advance = width * PIXEL
    descent = (height - ascent_pixels) * PIXEL
    ascent = ascent_pixels * PIXEL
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
        b"name": name_table(family),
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
    if len(sys.argv) < 5 or not all(size.isdigit() for size in sys.argv[4:]):
        sys.exit(__doc__)
    source, code_pages, output = sys.argv[1:4]
    code_points = cp850_code_points(code_pages)
    for size in map(int, sys.argv[4:]):
        cells, width, ascent = cells_of(source, code_points, size)
        blank = [chr(code) for code in code_points if code not in (0x20, 0xA0) and not any(map(any, cells[code]))]
        if blank:
            fail(f"{source} draws nothing for {' '.join(blank)} at {size} pixels")
        face = build(cells, width, size, ascent, code_points, f"{FAMILY} {size}")
        with open(os.path.join(output, f"runetab_oem_{size}.ttf"), "wb") as file:
            file.write(face)


if __name__ == "__main__":
    main()
