#!/usr/bin/env python3
"""Shows a screenshot as viewers with a colour vision deficiency see it, and measures how far apart
chosen colours of it stay.

    scripts/colour-vision.py shot.png out [--crop X,Y,W,H] [--half] [--sheet] [--sample X,Y ...]

writes out-normal.png, out-protanopia.png, out-deuteranopia.png and out-tritanopia.png; --crop
keeps a rectangle of the screenshot (pixels, from the top left), --half halves the size
(averaging 2x2 pixels), --sheet writes the four as one out.png instead: normal and protanopia
above, deuteranopia and tritanopia below. With --sample it prints, for every vision, the least
CIEDE2000 difference between the colours at the given pixels of the screenshot (x from the left,
y from the top, each the mean of a 5x5 patch) and the pair that has it.

Only the Python standard library: PNG files of 8-bit RGB or RGBA, not interlaced.

Simulation: Machado, Oliveira and Fernandes, "A Physiologically-based Model for Simulation of
Color Vision Deficiency", IEEE TVCG 15(6), 2009, the matrices of severity 1.0 from the paper's
table, applied to linear sRGB. Difference: CIEDE2000 (Sharma, Wu and Dalal, 2005) on CIELAB, D65.
The game's palette test (tests/match/ColourVision.h) uses the same matrices and formula.
"""

import itertools
import math
import struct
import sys
import zlib

MACHADO = {
    "protanopia": ((0.152286, 1.052583, -0.204868), (0.114503, 0.786281, 0.099216), (-0.003882, -0.048116, 1.051998)),
    "deuteranopia": ((0.367322, 0.860646, -0.227968), (0.280085, 0.672501, 0.047413), (-0.011820, 0.042940, 0.968881)),
    "tritanopia": ((1.255528, -0.076749, -0.178779), (-0.078411, 0.930809, 0.147602), (0.004733, 0.691367, 0.303900)),
}
VISIONS = ["normal"] + list(MACHADO)


def to_linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def to_encoded(c):
    c = min(1.0, max(0.0, c))
    return 12.92 * c if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055


LINEAR = [to_linear(i / 255) for i in range(256)]
ENCODE_STEPS = 4096
ENCODED = [round(255 * to_encoded(i / (ENCODE_STEPS - 1))) for i in range(ENCODE_STEPS)]


def simulate(rgb, vision):
    """rgb: three 0..1 sRGB values."""
    if vision == "normal":
        return tuple(rgb)
    m = MACHADO[vision]
    lin = [to_linear(c) for c in rgb]
    return tuple(to_encoded(sum(m[i][j] * lin[j] for j in range(3))) for i in range(3))


def lab(rgb):
    r, g, b = (to_linear(c) for c in rgb)
    x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883

    def f(t):
        return t ** (1 / 3) if t > 216 / 24389 else (24389 / 27 * t + 16) / 116

    return 116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))


def delta_e2000(p, q):
    l1, a1, b1 = p
    l2, a2, b2 = q
    c7 = ((math.hypot(a1, b1) + math.hypot(a2, b2)) / 2) ** 7
    g = 0.5 * (1 - math.sqrt(c7 / (c7 + 25 ** 7)))
    a1p, a2p = (1 + g) * a1, (1 + g) * a2
    c1p, c2p = math.hypot(a1p, b1), math.hypot(a2p, b2)
    h1 = math.degrees(math.atan2(b1, a1p)) % 360 if c1p else 0.0
    h2 = math.degrees(math.atan2(b2, a2p)) % 360 if c2p else 0.0
    dl, dc = l2 - l1, c2p - c1p
    dh = 0.0
    if c1p * c2p:
        dh = h2 - h1
        if dh > 180:
            dh -= 360
        elif dh < -180:
            dh += 360
    dhh = 2 * math.sqrt(c1p * c2p) * math.sin(math.radians(dh / 2))
    lm, cm = (l1 + l2) / 2, (c1p + c2p) / 2
    hm = h1 + h2
    if c1p * c2p:
        if abs(h1 - h2) <= 180:
            hm = (h1 + h2) / 2
        else:
            hm = (h1 + h2 + 360) / 2 if h1 + h2 < 360 else (h1 + h2 - 360) / 2
    t = (1 - 0.17 * math.cos(math.radians(hm - 30)) + 0.24 * math.cos(math.radians(2 * hm))
         + 0.32 * math.cos(math.radians(3 * hm + 6)) - 0.20 * math.cos(math.radians(4 * hm - 63)))
    dtheta = 30 * math.exp(-(((hm - 275) / 25) ** 2))
    rc = 2 * math.sqrt(cm ** 7 / (cm ** 7 + 25 ** 7))
    sl = 1 + 0.015 * (lm - 50) ** 2 / math.sqrt(20 + (lm - 50) ** 2)
    sc, sh = 1 + 0.045 * cm, 1 + 0.015 * cm * t
    rt = -math.sin(math.radians(2 * dtheta)) * rc
    return math.sqrt((dl / sl) ** 2 + (dc / sc) ** 2 + (dhh / sh) ** 2 + rt * (dc / sc) * (dhh / sh))


# ---- PNG, 8-bit RGB or RGBA

def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG file")
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise SystemExit(f"{path}: only 8-bit RGB or RGBA PNG files without interlacing")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([tuple(line[i:i + 3]) for i in range(0, stride, channels)])
        previous = line
    return width, height, rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def halve(width, height, rows):
    out = []
    for y in range(0, height - 1, 2):
        a, b = rows[y], rows[y + 1]
        out.append([tuple((a[x][c] + a[x + 1][c] + b[x][c] + b[x + 1][c] + 2) // 4 for c in range(3))
                    for x in range(0, width - 1, 2)])
    return width // 2, height // 2, out


def simulate_image(rows, vision):
    if vision == "normal":
        return rows
    m = MACHADO[vision]
    cache = {}
    out = []
    for row in rows:
        line = []
        for px in row:
            got = cache.get(px)
            if got is None:
                lin = (LINEAR[px[0]], LINEAR[px[1]], LINEAR[px[2]])
                got = tuple(ENCODED[round(min(1.0, max(0.0, m[i][0] * lin[0] + m[i][1] * lin[1] + m[i][2] * lin[2]))
                                          * (ENCODE_STEPS - 1))] for i in range(3))
                cache[px] = got
            line.append(got)
        out.append(line)
    return out


def patch_colour(rows, x, y):
    pixels = [rows[j][i] for j in range(y - 2, y + 3) for i in range(x - 2, x + 3)]
    return tuple(sum(p[c] for p in pixels) / len(pixels) / 255 for c in range(3))


def take_option(args, name, count):
    """Removes `name` and its `count` values (all the rest for -1) from args; None when absent."""
    if name not in args:
        return None
    at = args.index(name)
    end = len(args) if count < 0 else at + 1 + count
    values = args[at + 1:end]
    del args[at:end]
    return values


def main(argv):
    args = list(argv)
    samples = take_option(args, "--sample", -1) or []
    crop = take_option(args, "--crop", 1)
    half = take_option(args, "--half", 0) is not None
    sheet = take_option(args, "--sheet", 0) is not None
    if len(args) != 2:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    source, prefix = args
    width, height, rows = read_png(source)
    if samples:
        colours = [patch_colour(rows, *(int(v) for v in s.split(","))) for s in samples]
        for vision in VISIONS:
            seen = [lab(simulate(c, vision)) for c in colours]
            least = min((delta_e2000(seen[i], seen[j]), i, j) for i, j in itertools.combinations(range(len(seen)), 2))
            print(f"{vision:13s} least CIEDE2000 {least[0]:6.1f}  between samples {least[1]} and {least[2]}")
    if crop:
        x, y, w, h = (int(v) for v in crop[0].split(","))
        rows = [row[x:x + w] for row in rows[y:y + h]]
        width, height = len(rows[0]), len(rows)
    if half:
        width, height, rows = halve(width, height, rows)
    images = {vision: simulate_image(rows, vision) for vision in VISIONS}
    if sheet:
        grid = [images["normal"][y] + images["protanopia"][y] for y in range(height)]
        grid += [images["deuteranopia"][y] + images["tritanopia"][y] for y in range(height)]
        write_png(f"{prefix}.png", 2 * width, 2 * height, grid)
    else:
        for vision, image in images.items():
            write_png(f"{prefix}-{vision}.png", width, height, image)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
