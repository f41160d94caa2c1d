#!/usr/bin/env python3
"""Draws the program's icons as PNG files (standard library only).

The tool-bar buttons are 16 x 15 pixel art, one picture per command; the
application icon (a calendar page with a red circle on one day) is drawn from
shapes at several sizes. Run it after changing a picture:
    python3 res/icons/make_icons.py
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

PALETTE = {
    '.': (0, 0, 0, 0),
    'k': (0, 0, 0, 255),
    'w': (255, 255, 255, 255),
    'g': (128, 128, 128, 255),
    'l': (192, 192, 192, 255),
    'y': (255, 214, 64, 255),
    'o': (176, 120, 48, 255),
    'b': (0, 64, 160, 255),
    'B': (120, 176, 240, 255),
    'r': (208, 32, 32, 255),
    'G': (0, 144, 64, 255),
}

# The undo arrow; redo is its mirror image.
UNDO = [
    "................",
    "................",
    "....b...........",
    "...bb...........",
    "..bbbbbbbbb.....",
    ".bbbbbbbbbbbb...",
    "..bbbbbbbbbbbb..",
    "...bb......bbb..",
    "....b.......bbb.",
    "............bbb.",
    "............bbb.",
    "...........bbb..",
    "..........bbb...",
    "........bbbb....",
    "................",
]

BUTTONS = {
    'new': [
        "................",
        "..kkkkkkkk......",
        "..kwwwwwwkk.....",
        "..kwwwwwwkwk....",
        "..kwwwwwwkkkk...",
        "..kwwwwwwwwwk...",
        "..kwwwwwwwwwk...",
        "..kwwwwwwwwwk...",
        "..kwwwwwwwwwk...",
        "..kwwwwwwwwwk...",
        "..kwwwwwwwwwk...",
        "..kwwwwwwwwwk...",
        "..kwwwwwwwwwk...",
        "..kkkkkkkkkkk...",
        "................",
    ],
    'open': [
        "................",
        "................",
        ".kkkkk..........",
        "kwwwwwk.........",
        "kwyyyyykkkkkkkk.",
        "kyyyyyyyyyyyyyk.",
        "kyyyyyyyyyyyyyk.",
        "kyyyyyyyyyyyyyk.",
        "kyyyyyyyyyyyyyk.",
        "kyyyyyyyyyyyyyk.",
        "koooooooooooook.",
        "koooooooooooook.",
        "kkkkkkkkkkkkkkk.",
        "................",
        "................",
    ],
    'save': [
        "................",
        ".kkkkkkkkkkkkk..",
        ".kbkwwwwwwwkbk..",
        ".kbkwwwwwwwkbk..",
        ".kbkwggggwwkbk..",
        ".kbkwwwwwwwkbk..",
        ".kbbkkkkkkkbbk..",
        ".kbbbbbbbbbbbk..",
        ".kbbkkkkkkkbbk..",
        ".kbbklkkllkbbk..",
        ".kbbklkkllkbbk..",
        ".kbbklllllkbbk..",
        ".kkkkkkkkkkkkk..",
        "................",
        "................",
    ],
    'textexport': [
        "................",
        ".kkkkkkkk.......",
        ".kwwwwwwk.......",
        ".kwggggwk.......",
        ".kwwwwwwk...r...",
        ".kwggggwk...rr..",
        ".kwwwwwwkrrrrrr.",
        ".kwggggwkrrrrrrr",
        ".kwwwwwwkrrrrrr.",
        ".kwggggwk...rr..",
        ".kwwwwwwk...r...",
        ".kwggggwk.......",
        ".kwwwwwwk.......",
        ".kkkkkkkk.......",
        "................",
    ],
    'preview': [
        "................",
        ".kkkkkkkkk......",
        ".kwwwwwwwk......",
        ".kwggggwwk......",
        ".kwwwwkkkk......",
        ".kwggkBBBBk.....",
        ".kwwkBBwBBBk....",
        ".kwgkBwBBBBk....",
        ".kwwkBBBBBBk....",
        ".kwwkBBBBBBk....",
        ".kwwwkBBBBkk....",
        ".kkkkkkkkkkkk...",
        "...........kkk..",
        "............kkk.",
        ".............kk.",
    ],
    'print': [
        "................",
        "....kkkkkkkk....",
        "....kwwwwwwk....",
        "....kwggggwk....",
        "....kwwwwwwk....",
        ".kkkkkkkkkkkkkk.",
        "kllllllllllllllk",
        "klllllllllllGGlk",
        "kllllllllllllllk",
        "kggggggggggggggk",
        "kgkkkkkkkkkkkkgk",
        "kggkwwwwwwwwkggk",
        ".kkkwggggggwkkk.",
        "....kwwwwwwk....",
        "....kkkkkkkk....",
    ],
    'undo': UNDO,
    'redo': [row[::-1] for row in UNDO],  # the undo arrow, mirrored
    'cut': [
        "................",
        "....k.....k.....",
        "....k.....k.....",
        "....kk...kk.....",
        ".....k...k......",
        ".....kk.kk......",
        "......kkk.......",
        ".......k........",
        "......rkr.......",
        "....rrr.rrr.....",
        "...r..r.r..r....",
        "...r..r.r..r....",
        "...r..r.r..r....",
        "....rr...rr.....",
        "................",
    ],
    'copy': [
        "................",
        ".kkkkkkk........",
        ".kwwwwwk........",
        ".kwggwwk........",
        ".kwwwwwkkkkkkk..",
        ".kwgggkwwwwwwk..",
        ".kwwwwkwggggwk..",
        ".kwgggkwwwwwwk..",
        ".kwwwwkwggggwk..",
        ".kkkkkkwwwwwwk..",
        "......kwggggwk..",
        "......kwwwwwwk..",
        "......kwggggwk..",
        "......kkkkkkkk..",
        "................",
    ],
    'paste': [
        "................",
        ".....kkkk.......",
        ".kkkkyllykkkk...",
        ".koookkkkoook...",
        ".kooooooooook...",
        ".kooookkkkkkkk..",
        ".kooookwwwwwwk..",
        ".kooookwggggwk..",
        ".kooookwwwwwwk..",
        ".kooookwggggwk..",
        ".kooookwwwwwwk..",
        ".kooookwggggwk..",
        ".kkkkkkwwwwwwk..",
        "......kkkkkkkk..",
        "................",
    ],
    'first': [
        "................",
        "................",
        "................",
        "..kk.......k....",
        "..kk......kk....",
        "..kk.....kbk....",
        "..kk....kbbk....",
        "..kk...kbbbk....",
        "..kk....kbbk....",
        "..kk.....kbk....",
        "..kk......kk....",
        "..kk.......k....",
        "................",
        "................",
        "................",
    ],
    'gotodate': [
        "................",
        "...k..k..k..k...",
        ".rrkrrkrrkrrkrr.",
        ".rrrrrrrrrrrrrr.",
        ".kkkkkkkkkkkkkk.",
        ".kwwwwwwwwwwwwk.",
        ".kwgwgwgwgwgwgk.",
        ".kwwwwwwwwwwwwk.",
        ".kwgwgwbbbwgwgk.",
        ".kwwwwwbbbwwwwk.",
        ".kwgwgwbbbwgwgk.",
        ".kwwwwwwwwwwwwk.",
        ".kwgwgwgwgwgwgk.",
        ".kwwwwwwwwwwwwk.",
        ".kkkkkkkkkkkkkk.",
    ],
    'last': [
        "................",
        "................",
        "................",
        "....k.......kk..",
        "....kk......kk..",
        "....kbk.....kk..",
        "....kbbk....kk..",
        "....kbbbk...kk..",
        "....kbbk....kk..",
        "....kbk.....kk..",
        "....kk......kk..",
        "....k.......kk..",
        "................",
        "................",
        "................",
    ],
    'restdays': [
        "................",
        "..kkkkkkkkkkkkk.",
        "..kGGGGGGGGGGGk.",
        "..kkkkkkkkkkkkk.",
        "..krrkwwkwwkBBk.",
        "..krrkwwkwwkBBk.",
        "..kkkkkkkkkkkkk.",
        "..krrkwwkwwkBBk.",
        "..krrkwwkwwkBBk.",
        "..kkkkkkkkkkkkk.",
        "..krrkwwkwwkBBk.",
        "..krrkwwkwwkBBk.",
        "..kkkkkkkkkkkkk.",
        "................",
        "................",
    ],
    'properties': [
        "................",
        ".kkkkkkkkkkkkkk.",
        ".kbbbbbbbbbbbbk.",
        ".kkkkkkkkkkkkkk.",
        ".kllllllllllllk.",
        ".klllkkkllllllk.",
        ".kgggkrkggggggk.",
        ".klllkkkllllllk.",
        ".kllllllllllllk.",
        ".kllllllllkkklk.",
        ".kggggggggkrkgk.",
        ".kllllllllkkklk.",
        ".kllllllllllllk.",
        ".kkkkkkkkkkkkkk.",
        "................",
    ],
    'find': [
        "................",
        "....kkkkk.......",
        "...kBBBBBk......",
        "..kBwwBBBBk.....",
        "..kBwBBBBBk.....",
        "..kBBBBBBBk.....",
        "..kBBBBBBBk.....",
        "..kBBBBBBBk.....",
        "...kBBBBBkk.....",
        "....kkkkkoook...",
        "..........oook..",
        "...........oook.",
        "............ook.",
        ".............k..",
        "................",
    ],
    'help': [
        "................",
        ".....bbbbbb.....",
        "...bbbbbbbbbb...",
        "..bbbbwwwwbbbb..",
        "..bbbwwbbwwbbb..",
        ".bbbbbbbbwwbbbb.",
        ".bbbbbbbwwbbbbb.",
        ".bbbbbbwwbbbbbb.",
        ".bbbbbbwwbbbbbb.",
        "..bbbbbbbbbbbb..",
        "..bbbbbwwbbbbb..",
        "...bbbbwwbbbb...",
        ".....bbbbbb.....",
        "................",
        "................",
    ],
}


def png_bytes(width, height, pixels):
    """pixels: rows of (r, g, b, a) tuples."""
    raw = b''.join(b'\x00' + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)

    png = b'\x89PNG\r\n\x1a\n'
    png += chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(raw, 9))
    png += chunk(b'IEND', b'')
    return png


def write_png(path, width, height, pixels):
    with open(path, 'wb') as f:
        f.write(png_bytes(width, height, pixels))


def write_ico(path, pngs):
    """A Windows icon holding each size as a PNG: pngs maps size to bytes."""
    entries = b''
    images = b''
    offset = 6 + 16 * len(pngs)
    for size, png in sorted(pngs.items()):
        side = 0 if size == 256 else size  # 0 stands for 256
        entries += struct.pack('<BBBBHHII', side, side, 0, 0, 1, 32, len(png), offset + len(images))
        images += png
    with open(path, 'wb') as f:
        f.write(struct.pack('<HHH', 0, 1, len(pngs)) + entries + images)


def draw_button(name, art):
    assert len(art) == 15, (name, len(art))
    for row in art:
        assert len(row) == 16, (name, row)
    pixels = [[PALETTE[c] for c in row] for row in art]
    write_png(os.path.join(HERE, 'toolbar', name + '.png'), 16, 15, pixels)


def app_icon_shapes():
    """The application icon in a unit square: (test(x, y), colour), last wins."""
    def rect(x0, y0, x1, y1):
        return lambda x, y: x0 <= x < x1 and y0 <= y < y1

    def ring(cx, cy, r0, r1):
        return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1

    def disc(cx, cy, r):
        return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r

    shapes = [
        (rect(0.08, 0.10, 0.92, 0.94), (40, 40, 40, 255)),      # page edge
        (rect(0.11, 0.13, 0.89, 0.91), (250, 250, 250, 255)),   # page
        (rect(0.11, 0.13, 0.89, 0.33), (0, 64, 160, 255)),      # head band
    ]
    for i in range(4):                                          # binder rings
        cx = 0.24 + i * 0.173
        shapes.append((rect(cx - 0.035, 0.04, cx + 0.035, 0.22), (90, 90, 90, 255)))
    for col in range(1, 4):                                     # grid
        x = 0.11 + col * 0.195
        shapes.append((rect(x - 0.012, 0.33, x + 0.012, 0.91), (170, 170, 170, 255)))
    for row in range(1, 3):
        y = 0.33 + row * 0.193
        shapes.append((rect(0.11, y - 0.012, 0.89, y + 0.012), (170, 170, 170, 255)))
    shapes.append((rect(0.11, 0.33, 0.305, 0.91), (255, 225, 225, 255)))   # Sunday column
    shapes.append((ring(0.60, 0.62, 0.13, 0.19), (208, 32, 32, 255)))      # the circle
    shapes.append((disc(0.60, 0.62, 0.045), (208, 32, 32, 255)))
    return shapes


def app_icon_pixels(size):
    shapes = app_icon_shapes()
    samples = 4
    pixels = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    x = (px + (sx + 0.5) / samples) / size
                    y = (py + (sy + 0.5) / samples) / size
                    colour = (0, 0, 0, 0)
                    for test, c in shapes:
                        if test(x, y):
                            colour = c
                    a = colour[3]
                    acc[0] += colour[0] * a
                    acc[1] += colour[1] * a
                    acc[2] += colour[2] * a
                    acc[3] += a
            n = samples * samples
            alpha = acc[3] // n
            if acc[3]:
                row.append((acc[0] // acc[3], acc[1] // acc[3], acc[2] // acc[3], alpha))
            else:
                row.append((0, 0, 0, 0))
        pixels.append(row)
    return pixels


if __name__ == '__main__':
    for name, art in BUTTONS.items():
        draw_button(name, art)
    pngs = {size: png_bytes(size, size, app_icon_pixels(size)) for size in (16, 32, 48, 64, 128, 256)}
    for size in (16, 32, 48, 64, 128):
        with open(os.path.join(HERE, 'vemora-%d.png' % size), 'wb') as f:
            f.write(pngs[size])
    # The icon of the Windows programs (their resource) and of ".vmr" files there.
    write_ico(os.path.join(HERE, 'vemora.ico'), pngs)
