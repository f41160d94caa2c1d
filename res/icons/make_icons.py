#!/usr/bin/env python3
"""Draws the program's icons as PNG files (standard library only).

The tool-bar buttons are 16 x 15 pixel art, one picture per command, with a
twice as large picture beside each (NAME@2x.png, which Qt takes on screens
scaled 1.5 and 2 times) whose diagonals are smoothed by the Scale2x rule
rather than doubled into steps. Dark strokes get a faint light edge, so that
they stay visible on a dark tool bar without showing on a light one. The
application icon (a calendar page with a red circle on one day) is drawn from
shapes at several sizes, and written from the same shapes as an SVG picture.
Run it after changing a picture:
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


# The light edge around dark strokes: white, faint enough to vanish on a
# light tool bar.
HALO = (255, 255, 255, 120)


def is_dark(colour):
    r, g, b, a = colour
    return a and 0.299 * r + 0.587 * g + 0.114 * b < 100


def with_halo(pixels, reach):
    """Gives every clear pixel within reach of a dark one (sideways or
    diagonally) the light edge."""
    height, width = len(pixels), len(pixels[0])

    def touches_dark(x, y):
        return any(is_dark(pixels[j][i])
                   for j in range(max(0, y - reach), min(height, y + reach + 1))
                   for i in range(max(0, x - reach), min(width, x + reach + 1)))

    return [[HALO if pixels[y][x][3] == 0 and touches_dark(x, y) else pixels[y][x]
             for x in range(width)] for y in range(height)]


def scale2x(pixels):
    """Each pixel becomes four: a corner takes the colour of its two
    neighbours where they agree (and differ from the other two), so that
    diagonal strokes come out smooth instead of as doubled steps."""
    height, width = len(pixels), len(pixels[0])

    def at(x, y):
        return pixels[min(max(y, 0), height - 1)][min(max(x, 0), width - 1)]

    out = [[None] * (2 * width) for _ in range(2 * height)]
    for y in range(height):
        for x in range(width):
            p = at(x, y)
            up, left, right, down = at(x, y - 1), at(x - 1, y), at(x + 1, y), at(x, y + 1)
            e = [p, p, p, p]
            if up != down and left != right:
                e[0] = up if up == left else p
                e[1] = up if up == right else p
                e[2] = down if down == left else p
                e[3] = down if down == right else p
            out[2 * y][2 * x], out[2 * y][2 * x + 1] = e[0], e[1]
            out[2 * y + 1][2 * x], out[2 * y + 1][2 * x + 1] = e[2], e[3]
    return out


def draw_button(name, art):
    assert len(art) == 15, (name, len(art))
    for row in art:
        assert len(row) == 16, (name, row)
    pixels = [[PALETTE[c] for c in row] for row in art]
    base = os.path.join(HERE, 'toolbar', name)
    # The edge is added after the scaling, so that it follows the smoothed
    # strokes; it is one pixel of the small picture wide at either size.
    write_png(base + '.png', 16, 15, with_halo(pixels, 1))
    write_png(base + '@2x.png', 32, 30, with_halo(scale2x(pixels), 2))


def app_icon_parts():
    """The application icon in a unit square, as shapes painted in order:
    ('rect', x0, y0, x1, y1, colour), ('ring', cx, cy, r0, r1, colour) and
    ('disc', cx, cy, r, colour)."""
    parts = [
        ('rect', 0.08, 0.10, 0.92, 0.94, (40, 40, 40, 255)),      # page edge
        ('rect', 0.11, 0.13, 0.89, 0.91, (250, 250, 250, 255)),   # page
        ('rect', 0.11, 0.13, 0.89, 0.33, (0, 64, 160, 255)),      # head band
    ]
    for i in range(4):                                            # binder rings
        cx = 0.24 + i * 0.173
        parts.append(('rect', cx - 0.035, 0.04, cx + 0.035, 0.22, (90, 90, 90, 255)))
    for col in range(1, 4):                                       # grid
        x = 0.11 + col * 0.195
        parts.append(('rect', x - 0.012, 0.33, x + 0.012, 0.91, (170, 170, 170, 255)))
    for row in range(1, 3):
        y = 0.33 + row * 0.193
        parts.append(('rect', 0.11, y - 0.012, 0.89, y + 0.012, (170, 170, 170, 255)))
    parts.append(('rect', 0.11, 0.33, 0.305, 0.91, (255, 225, 225, 255)))   # Sunday column
    parts.append(('ring', 0.60, 0.62, 0.13, 0.19, (208, 32, 32, 255)))      # the circle
    parts.append(('disc', 0.60, 0.62, 0.045, (208, 32, 32, 255)))
    return parts


def app_icon_shapes():
    """The parts as (test(x, y), colour), last wins."""
    def test(part):
        kind, *values = part
        if kind == 'rect':
            x0, y0, x1, y1 = values[:4]
            return lambda x, y: x0 <= x < x1 and y0 <= y < y1
        if kind == 'ring':
            cx, cy, r0, r1 = values[:4]
            return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1
        cx, cy, r = values[:3]
        return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r

    return [(test(part), part[-1]) for part in app_icon_parts()]


def app_icon_svg():
    """The same parts as an SVG picture of 256 x 256 units."""
    def n(v):
        return ('%.2f' % (v * 256)).rstrip('0').rstrip('.')

    def fill(colour):
        return '#%02x%02x%02x' % colour[:3]

    lines = ['<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">']
    for part in app_icon_parts():
        kind, *values = part
        if kind == 'rect':
            x0, y0, x1, y1, colour = values
            lines.append('  <rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>'
                         % (n(x0), n(y0), n(x1 - x0), n(y1 - y0), fill(colour)))
        elif kind == 'ring':
            cx, cy, r0, r1, colour = values
            lines.append('  <circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="%s"/>'
                         % (n(cx), n(cy), n((r0 + r1) / 2), fill(colour), n(r1 - r0)))
        else:
            cx, cy, r, colour = values
            lines.append('  <circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (n(cx), n(cy), n(r), fill(colour)))
    lines.append('</svg>')
    return '\n'.join(lines) + '\n'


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
    for size in (16, 32, 48, 64, 128, 256):
        with open(os.path.join(HERE, 'vemora-%d.png' % size), 'wb') as f:
            f.write(pngs[size])
    # For desktops that draw the icon at any size.
    with open(os.path.join(HERE, 'vemora.svg'), 'w') as f:
        f.write(app_icon_svg())
    # The icon of the Windows programs (their resource) and of ".vmr" files there.
    write_ico(os.path.join(HERE, 'vemora.ico'), pngs)
