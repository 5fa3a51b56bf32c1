#!/usr/bin/env python3
"""Draws the pictures built into zelvan.exe and writes them into a folder.

    make_pictures.py OUT_DIR

writes orvek.bmp (the help desk's logo, 420 x 81), crta.bmp (the separator
line, 420 x 1), pitanje.bmp (the question picture, 48 x 48), all 24 bits per
pixel, and ok.ico (the program's icon: 8, 12, 16, 24, 32, 48 and 128 pixels,
each in 16 colours, 256 colours and 32 bits with alpha).

Every shape is a signed distance function (negative inside, in design units);
painting turns the distance at each pixel centre into coverage, which gives
anti-aliased edges without a drawing library. Standard library only, and the
output is byte-for-byte the same on every run.
"""

import math
import os
import struct
import sys

# ---------------------------------------------------------------- colours

SEPARATOR_RED = (182, 84, 78)       # the window's separator line
DEEP_RED = (132, 52, 48)            # outlines beside the red
CHARCOAL = (56, 56, 60)             # the wordmark
WHITE = (255, 255, 255)
PANEL_GREY = (200, 200, 200)        # the question window's panel, behind the picture
BLACK = (0, 0, 0)

LOGO_SIZE = (420, 81)
LINE_SIZE = (420, 1)
QUESTION_SIZE = (48, 48)
ICON_SIZES = (8, 12, 16, 24, 32, 48, 128)
ICON_DEPTHS = (4, 8, 32)
ICON_DESIGN_SIZE = 128.0            # the icon is drawn in 128 x 128 design units

# ---------------------------------------------------------------- shapes
# A shape is a function (x, y) -> signed distance, paired with its bounding
# box (x0, y0, x1, y1) so painting only visits the pixels it can touch.


class Shape:
    def __init__(self, sd, box):
        self.sd = sd
        self.box = box


def _union_box(a, b):
    return (min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3]))


def union(*shapes):
    box = shapes[0].box
    for s in shapes[1:]:
        box = _union_box(box, s.box)
    fns = [s.sd for s in shapes]
    return Shape(lambda x, y: min(f(x, y) for f in fns), box)


def intersect(a, b):
    box = (max(a.box[0], b.box[0]), max(a.box[1], b.box[1]),
           min(a.box[2], b.box[2]), min(a.box[3], b.box[3]))
    return Shape(lambda x, y: max(a.sd(x, y), b.sd(x, y)), box)


def subtract(a, b):
    return Shape(lambda x, y: max(a.sd(x, y), -b.sd(x, y)), a.box)


def box(x0, y0, x1, y1):
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    hx, hy = (x1 - x0) / 2.0, (y1 - y0) / 2.0

    def sd(x, y):
        dx, dy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(dx, 0.0), max(dy, 0.0))
        return outside + min(max(dx, dy), 0.0)
    return Shape(sd, (x0, y0, x1, y1))


def circle(cx, cy, r):
    return Shape(lambda x, y: math.hypot(x - cx, y - cy) - r,
                 (cx - r, cy - r, cx + r, cy + r))


def ellipse(cx, cy, rx, ry):
    # Close to exact for the nearly round ellipses drawn here.
    r = min(rx, ry)
    return Shape(lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1.0) * r,
                 (cx - rx, cy - ry, cx + rx, cy + ry))


def capsule(ax, ay, bx, by, r):
    """A stroke of half-width r from a to b with round ends."""
    vx, vy = bx - ax, by - ay
    length2 = vx * vx + vy * vy

    def sd(x, y):
        t = ((x - ax) * vx + (y - ay) * vy) / length2
        t = min(max(t, 0.0), 1.0)
        return math.hypot(x - ax - t * vx, y - ay - t * vy) - r
    return Shape(sd, (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r))


def polyline(points, r):
    return union(*[capsule(a[0], a[1], b[0], b[1], r) for a, b in zip(points, points[1:])])


def half_plane(nx, ny, c, extent):
    """Points with nx*x + ny*y <= c (n of unit length); extent bounds the box."""
    return Shape(lambda x, y: nx * x + ny * y - c, extent)


def slanted_stroke(top_x, bottom_x, top, bottom, width):
    """A straight stroke between two heights, cut flat at both of them."""
    dy = bottom - top
    ext = dy * 0.25
    t0, t1 = -ext / dy, 1.0 + ext / dy
    s = capsule(top_x + (bottom_x - top_x) * t0, top - ext,
                top_x + (bottom_x - top_x) * t1, bottom + ext, width / 2.0)
    return intersect(s, box(min(top_x, bottom_x) - width, top, max(top_x, bottom_x) + width, bottom))

# ---------------------------------------------------------------- canvas


class Canvas:
    """Straight-alpha RGBA pixels, painted shape by shape with 'over'."""

    def __init__(self, width, height, background=None):
        self.width, self.height = width, height
        fill = (background + (1.0,)) if background else (0, 0, 0, 0.0)
        self.px = [list(fill) for _ in range(width * height)]

    def paint(self, shape, colour, scale=1.0):
        """Paints shape (in design units; one unit is scale pixels)."""
        x0, y0, x1, y1 = shape.box
        cols = range(max(0, int(math.floor(x0 * scale)) - 1), min(self.width, int(math.ceil(x1 * scale)) + 1))
        rows = range(max(0, int(math.floor(y0 * scale)) - 1), min(self.height, int(math.ceil(y1 * scale)) + 1))
        for py in rows:
            for px in cols:
                d = shape.sd((px + 0.5) / scale, (py + 0.5) / scale) * scale
                cover = min(max(0.5 - d, 0.0), 1.0)
                if cover > 0.0:
                    self._over(py * self.width + px, colour, cover)

    def _over(self, i, colour, a):
        r, g, b, da = self.px[i]
        out_a = a + da * (1.0 - a)
        if out_a <= 0.0:
            return
        keep = da * (1.0 - a)
        self.px[i] = [(colour[0] * a + r * keep) / out_a, (colour[1] * a + g * keep) / out_a,
                      (colour[2] * a + b * keep) / out_a, out_a]

    def rgb(self, x, y):
        r, g, b, _ = self.px[y * self.width + x]
        return (int(round(r)), int(round(g)), int(round(b)))

    def rgba(self, x, y):
        r, g, b, a = self.px[y * self.width + x]
        return (int(round(r)), int(round(g)), int(round(b)), int(round(a * 255)))

# ---------------------------------------------------------------- pictures


def lifebuoy(cx, cy, outer, inner, outline):
    """The help desk's mark: a ring of four segments, red and white by turns,
    edged in deep red. Returns (shape, colour) pairs to paint in order."""
    ring = subtract(circle(cx, cy, outer), circle(cx, cy, inner))
    # The two diagonals split the ring; the top and bottom quarters are red.
    extent = (cx - outer, cy - outer, cx + outer, cy + outer)
    k = math.sqrt(0.5)
    # With dx, dy from the centre (y grows downwards): top is dy <= -|dx|,
    # bottom is dy >= |dx|.
    sum_below = half_plane(k, k, k * (cx + cy), extent)        # dx + dy <= 0
    sum_above = half_plane(-k, -k, -k * (cx + cy), extent)     # dx + dy >= 0
    diff_below = half_plane(-k, k, k * (cy - cx), extent)      # dy - dx <= 0
    diff_above = half_plane(k, -k, k * (cx - cy), extent)      # dy - dx >= 0
    top = intersect(intersect(ring, sum_below), diff_below)
    bottom = intersect(intersect(ring, sum_above), diff_above)
    edge = union(subtract(circle(cx, cy, outer), circle(cx, cy, outer - outline)),
                 subtract(circle(cx, cy, inner + outline), circle(cx, cy, inner)))
    return [(ring, WHITE), (top, SEPARATOR_RED), (bottom, SEPARATOR_RED), (edge, DEEP_RED)]


def wordmark(left, top, bottom, stroke):
    """Geometric capitals O R V E K from left, between top and bottom."""
    height = bottom - top
    middle = top + height * 0.56
    gap = stroke * 0.8
    shapes = []
    x = left

    # O: a slightly wide ring.
    rx, ry = height * 0.54, height / 2.0
    cy = (top + bottom) / 2.0
    o = subtract(ellipse(x + rx, cy, rx, ry), ellipse(x + rx, cy, rx - stroke * 1.08, ry - stroke))
    shapes.append(o)
    x += 2 * rx + gap

    # R: stem, a round bowl down to the middle, a straight leg.
    bowl_r = (middle - top) / 2.0
    bowl_x = x + stroke + height * 0.2
    outer = union(box(x, top, bowl_x, middle), circle(bowl_x, top + bowl_r, bowl_r))
    inner = union(box(x + stroke, top + stroke, bowl_x, middle - stroke),
                  circle(bowl_x, top + bowl_r, bowl_r - stroke))
    leg_top = bowl_x - stroke * 0.2
    leg_bottom = bowl_x + bowl_r - stroke * 0.2
    shapes += [box(x, top, x + stroke, bottom), subtract(outer, inner),
               slanted_stroke(leg_top, leg_bottom, middle - stroke / 2.0, bottom, stroke * 1.1)]
    x = leg_bottom + stroke * 0.55 + gap

    # V: two strokes meeting on the baseline.
    v_width = height * 0.96
    w = stroke * 1.1
    shapes += [slanted_stroke(x + w / 2.0, x + v_width / 2.0, top, bottom, w),
               slanted_stroke(x + v_width - w / 2.0, x + v_width / 2.0, top, bottom, w)]
    x += v_width + gap

    # E: stem and three bars, the middle one a little shorter.
    e_width = height * 0.6
    bar = stroke * 0.92
    shapes += [box(x, top, x + stroke, bottom), box(x, top, x + e_width, top + bar),
               box(x, cy - bar / 2.0, x + e_width * 0.88, cy + bar / 2.0),
               box(x, bottom - bar, x + e_width, bottom)]
    x += e_width + gap * 1.2

    # K: stem, an arm up and a leg down from the stem's middle.
    k_width = height * 0.7
    joint = x + stroke * 0.9
    shapes += [box(x, top, x + stroke, bottom),
               slanted_stroke(x + k_width - stroke * 0.6, joint, top, cy + stroke * 0.6, stroke * 1.1),
               slanted_stroke(joint + stroke * 0.9, x + k_width - stroke * 0.6, cy - stroke * 0.3, bottom,
                              stroke * 1.1)]
    x += k_width
    return union(*shapes), x


def draw_logo():
    width, height = LOGO_SIZE
    canvas = Canvas(width, height, WHITE)
    top, bottom, stroke = 21.0, 60.0, 8.0
    mark_r, mark_gap = 30.0, 20.0
    # Measure the wordmark once to centre mark and word together.
    _, word_end = wordmark(0.0, top, bottom, stroke)
    left = (width - (2 * mark_r + mark_gap + word_end)) / 2.0
    for shape, colour in lifebuoy(left + mark_r, height / 2.0, mark_r, mark_r * 0.5, 2.0):
        canvas.paint(shape, colour)
    word, _ = wordmark(left + 2 * mark_r + mark_gap, top, bottom, stroke)
    canvas.paint(word, CHARCOAL)
    return canvas


def draw_line():
    width, height = LINE_SIZE
    return Canvas(width, height, SEPARATOR_RED)


def draw_question():
    width, height = QUESTION_SIZE
    canvas = Canvas(width, height, PANEL_GREY)
    c = width / 2.0
    canvas.paint(circle(c, c, 21.5), DEEP_RED)
    canvas.paint(circle(c, c, 20.0), SEPARATOR_RED)
    # The question mark: an arc over the top, a tail down the middle, a dot.
    arc_cx, arc_cy, arc_r = c, 17.5, 6.5
    points = [(arc_cx + arc_r * math.cos(math.radians(a)), arc_cy + arc_r * math.sin(math.radians(a)))
              for a in range(190, 411, 10)]
    points += [(c + 0.4, 26.0), (c, 29.0)]
    canvas.paint(polyline(points, 2.4), WHITE)
    canvas.paint(circle(c, 35.5, 2.8), WHITE)
    return canvas


def draw_icon(size):
    canvas = Canvas(size, size)
    scale = size / ICON_DESIGN_SIZE
    # The outline stays at least one pixel wide in the small icons.
    outline = max(6.0, ICON_DESIGN_SIZE / size)
    centre = ICON_DESIGN_SIZE / 2.0
    for shape, colour in lifebuoy(centre, centre, 62.0, 30.0, outline):
        canvas.paint(shape, colour, scale)
    return canvas

# ---------------------------------------------------------------- files


def _row_pad(nbytes):
    return (4 - nbytes % 4) % 4


def bmp24(canvas):
    """A 24-bit bottom-up BMP file."""
    w, h = canvas.width, canvas.height
    pad = b"\0" * _row_pad(w * 3)
    pixels = bytearray()
    for y in range(h - 1, -1, -1):
        for x in range(w):
            r, g, b = canvas.rgb(x, y)
            pixels += bytes((b, g, r))
        pixels += pad
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return header + info + bytes(pixels)


def median_cut(counts, n):
    """Up to n colours standing for the colour counts given ({rgb: count})."""
    if len(counts) <= n:
        return sorted(counts)
    boxes = [sorted(counts.items())]
    while len(boxes) < n:
        # Split the box with the widest channel range at its weighted median.
        best, best_range, best_ch = None, -1, 0
        for i, bx in enumerate(boxes):
            if len(bx) < 2:
                continue
            for ch in range(3):
                rng = max(c[0][ch] for c in bx) - min(c[0][ch] for c in bx)
                if rng > best_range:
                    best, best_range, best_ch = i, rng, ch
        if best is None:
            break
        bx = sorted(boxes.pop(best), key=lambda c: (c[0][best_ch], c[0]))
        total, acc, cut = sum(c[1] for c in bx), 0, 1
        for j, c in enumerate(bx[:-1]):
            acc += c[1]
            cut = j + 1
            if acc * 2 >= total:
                break
        boxes += [bx[:cut], bx[cut:]]
    palette = []
    for bx in boxes:
        total = sum(c[1] for c in bx)
        palette.append(tuple(int(round(sum(c[0][ch] * c[1] for c in bx) / total)) for ch in range(3)))
    return sorted(set(palette))


def _nearest(palette, colour):
    return min(range(len(palette)),
               key=lambda i: sum((palette[i][ch] - colour[ch]) ** 2 for ch in range(3)))


def _and_mask(canvas, opaque):
    w, h = canvas.width, canvas.height
    row_bytes = (w + 31) // 32 * 4
    mask = bytearray()
    for y in range(h - 1, -1, -1):
        row = bytearray(row_bytes)
        for x in range(w):
            if not opaque(x, y):
                row[x // 8] |= 0x80 >> (x % 8)
        mask += row
    return bytes(mask)


def icon_image(canvas, depth):
    """One icon image as stored in an .ico: header, palette, colours, AND mask.
    Pixels under half covered are transparent (AND bit set, colour black)."""
    w, h = canvas.width, canvas.height

    def opaque(x, y):
        return canvas.rgba(x, y)[3] >= 128

    palette = []
    xor = bytearray()
    if depth == 32:
        for y in range(h - 1, -1, -1):
            for x in range(w):
                r, g, b, a = canvas.rgba(x, y)
                xor += bytes((b, g, r, a)) if a else b"\0\0\0\0"
    else:
        entries = 1 << depth
        counts = {}
        for y in range(h):
            for x in range(w):
                if opaque(x, y):
                    c = canvas.rgb(x, y)
                    counts[c] = counts.get(c, 0) + 1
        # Entry 0 is black: the transparent pixels' colour under the mask.
        palette = [BLACK] + [c for c in median_cut(counts, entries - 1)]
        palette += [BLACK] * (entries - len(palette))
        cache = {}
        for y in range(h - 1, -1, -1):
            indices = []
            for x in range(w):
                if opaque(x, y):
                    c = canvas.rgb(x, y)
                    if c not in cache:
                        cache[c] = 1 + _nearest(palette[1:], c)
                    indices.append(cache[c])
                else:
                    indices.append(0)
            row = bytearray()
            if depth == 8:
                row += bytes(indices)
            else:
                indices += [0] * (len(indices) % 2)
                row += bytes((indices[i] << 4) | indices[i + 1] for i in range(0, len(indices), 2))
            row += b"\0" * _row_pad(len(row))
            xor += row
    mask = _and_mask(canvas, opaque)
    # In an icon the height counts the colour and the mask rows together.
    info = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, depth, 0, len(xor) + len(mask), 0, 0, 0, 0)
    pal = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    return info + pal + bytes(xor) + mask


def ico(images):
    """An .ico file from (size, depth, image bytes) triples, in that order."""
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, data = b"", b""
    for size, depth, image in images:
        colours = 16 if depth == 4 else 0
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, colours, 0, 1, depth,
                               len(image), offset + len(data))
        data += image
    return header + entries + data


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: make_pictures.py OUT_DIR\n")
        return 2
    out = argv[1]
    os.makedirs(out, exist_ok=True)
    write(os.path.join(out, "orvek.bmp"), bmp24(draw_logo()))
    write(os.path.join(out, "crta.bmp"), bmp24(draw_line()))
    write(os.path.join(out, "pitanje.bmp"), bmp24(draw_question()))
    images = []
    for size in ICON_SIZES:
        canvas = draw_icon(size)
        images += [(size, depth, icon_image(canvas, depth)) for depth in ICON_DEPTHS]
    write(os.path.join(out, "ok.ico"), ico(images))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
