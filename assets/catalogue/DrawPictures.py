#!/usr/bin/env python3
"""Draws the shop pictures of the item catalogue: skins/Skin_N.png and weapons/Weapon_N.png.

The pictures are flat cartoon shapes with dark outlines on a transparent background, 256 x 256,
anti-aliased by 4 x 4 supersampling. Only the standard library is used, so anyone can redraw them:
    python3 assets/catalogue/DrawPictures.py
Keep the order of SKINS and WEAPONS equal to the IDs in Catalogue.json.
"""

import math
import os
import struct
import zlib

SIZE = 256
SUB = 4
OUTLINE = (34, 30, 46)


def hex_colour(text):
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


class Canvas:
    def __init__(self):
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(SIZE * SIZE)]  # straight alpha

    def fill(self, inside, bbox, colour, alpha=1.0):
        x0, y0, x1, y1 = (max(0, int(math.floor(bbox[0]))), max(0, int(math.floor(bbox[1]))),
                          min(SIZE - 1, int(math.ceil(bbox[2]))), min(SIZE - 1, int(math.ceil(bbox[3]))))
        offsets = [(i + 0.5) / SUB for i in range(SUB)]
        r, g, b = (c / 255.0 for c in colour)
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                hits = 0
                for oy in offsets:
                    for ox in offsets:
                        if inside(x + ox, y + oy):
                            hits += 1
                if not hits:
                    continue
                a = alpha * hits / (SUB * SUB)
                p = self.px[y * SIZE + x]
                out_a = a + p[3] * (1 - a)
                for i, c in enumerate((r, g, b)):
                    p[i] = (c * a + p[i] * p[3] * (1 - a)) / out_a
                p[3] = out_a

    def circle(self, cx, cy, radius, colour, outline=6):
        if outline:
            self.circle(cx, cy, radius + outline, OUTLINE, 0)
        self.fill(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius,
                  (cx - radius, cy - radius, cx + radius, cy + radius), colour)

    def capsule(self, ax, ay, bx, by, width, colour, outline=6):
        if outline:
            self.capsule(ax, ay, bx, by, width + 2 * outline, OUTLINE, 0)
        half = width / 2
        dx, dy = bx - ax, by - ay
        length2 = dx * dx + dy * dy or 1e-9

        def inside(x, y):
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
            return (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= half * half

        self.fill(inside, (min(ax, bx) - half, min(ay, by) - half, max(ax, bx) + half,
                           max(ay, by) + half), colour)

    def polygon(self, points, colour, outline=6):
        if outline:
            for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
                self.capsule(ax, ay, bx, by, 2 * outline, OUTLINE, 0)

        def inside(x, y):
            crossing = False
            for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
                if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                    crossing = not crossing
            return crossing

        xs, ys = [p[0] for p in points], [p[1] for p in points]
        self.fill(inside, (min(xs), min(ys), max(xs), max(ys)), colour)

    def write_png(self, path):
        rows = []
        for y in range(SIZE):  # PNG rows run from the top; y here runs down as well
            row = bytearray([0])
            for x in range(SIZE):
                p = self.px[y * SIZE + x]
                row += bytes(int(round(max(0.0, min(1.0, v)) * 255)) for v in p)
            rows.append(bytes(row))
        raw = zlib.compress(b"".join(rows), 9)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", raw) +
                      chunk(b"IEND", b""))


# Skins: body, head, accent, and the accessory that tells them apart at a glance.
SKINS = [
    ("4a90d9", "f2c9a0", "2f5f91", "band"),
    ("d94a4a", "f2c9a0", "7d2222", "cap"),
    ("3fa34d", "c68c5a", "1f5e2a", "hood"),
    ("2b2b33", "e8e8e8", "c43c3c", "mask"),
    ("f0b429", "f2c9a0", "a8740b", "crown"),
    ("8e5ad6", "a8e0ff", "4e2d85", "horns"),
    ("e8e8e8", "9aa3ad", "3d7fd9", "visor"),
    ("ff7a2f", "6b4a2e", "b34700", "band"),
]


def draw_skin(canvas, body, head, accent, accessory):
    body, head, accent = hex_colour(body), hex_colour(head), hex_colour(accent)
    canvas.capsule(92, 210, 164, 210, 70, body)             # shoulders and chest
    canvas.capsule(128, 170, 128, 236, 40, body, 0)
    canvas.capsule(84, 196, 172, 196, 14, accent, 0)        # a stripe across the chest
    canvas.circle(128, 112, 56, head)
    canvas.circle(108, 112, 7, OUTLINE, 0)                  # eyes
    canvas.circle(148, 112, 7, OUTLINE, 0)
    if accessory == "band":
        canvas.capsule(74, 88, 182, 88, 16, accent)
        canvas.polygon([(182, 88), (214, 70), (206, 102)], accent)
    elif accessory == "cap":
        canvas.polygon([(72, 100), (80, 62), (128, 46), (176, 62), (184, 100)], accent)
        canvas.capsule(150, 98, 206, 98, 12, accent)
    elif accessory == "hood":
        canvas.polygon([(66, 130), (72, 68), (128, 40), (184, 68), (190, 130), (172, 84),
                        (84, 84)], accent)
    elif accessory == "mask":
        canvas.capsule(80, 112, 176, 112, 30, accent)
        canvas.circle(108, 112, 7, (250, 250, 250), 0)
        canvas.circle(148, 112, 7, (250, 250, 250), 0)
    elif accessory == "crown":
        canvas.polygon([(84, 70), (84, 34), (106, 54), (128, 26), (150, 54), (172, 34),
                        (172, 70)], accent)
        canvas.circle(128, 58, 7, (220, 40, 60), 0)
    elif accessory == "horns":
        canvas.polygon([(86, 72), (58, 30), (104, 60)], accent)
        canvas.polygon([(170, 72), (198, 30), (152, 60)], accent)
    elif accessory == "visor":
        canvas.capsule(88, 108, 168, 108, 34, accent)
        canvas.capsule(96, 100, 126, 100, 6, (200, 230, 255), 0)


# Weapons: drawn along the diagonal, handle at the bottom left.
WEAPONS = ["sword", "axe", "knife", "spear", "hammer", "scythe", "katana", "cleaver"]
STEEL, EDGE, WOOD, GOLD, GRIP = (196, 204, 214), (240, 244, 250), (150, 96, 52), (232, 176, 40), (60, 48, 70)


def along(t, side=0.0):
    """A point t of the way from the bottom-left corner to the top-right, side px off the line."""
    ax, ay, bx, by = 40, 216, 216, 40
    nx, ny = 0.7071, 0.7071
    return (ax + (bx - ax) * t + nx * side, ay + (by - ay) * t + ny * side)


def draw_weapon(canvas, kind):
    if kind in ("sword", "katana", "knife"):
        start = 0.42 if kind == "knife" else 0.3
        width = 30 if kind == "knife" else (20 if kind == "katana" else 26)
        bend = 10 if kind == "katana" else 0
        blade = [along(start, -width / 2), along(0.62, -width / 2 - bend),
                 along(0.98, -bend), along(0.62, width / 2 - bend * 0.5), along(start, width / 2)]
        canvas.polygon(blade, STEEL)
        canvas.capsule(*along(start + 0.04), *along(0.9, -bend * 0.6), 4, EDGE, 0)
        canvas.capsule(*along(0.05), *along(start), 20, GRIP if kind != "knife" else WOOD)
        guard = GOLD if kind == "sword" else OUTLINE
        canvas.capsule(*along(start, -34), *along(start, 34), 14, guard)
        canvas.circle(*along(0.04), 12, guard)
    elif kind in ("axe", "cleaver", "hammer"):
        canvas.capsule(*along(0.02), *along(0.86), 18, WOOD)
        if kind == "axe":
            canvas.polygon([along(0.64, -6), along(0.5, -70), along(0.92, -62), along(0.82, -6)],
                           STEEL)
            canvas.capsule(*along(0.52, -66), *along(0.9, -58), 5, EDGE, 0)
        elif kind == "cleaver":
            canvas.polygon([along(0.5, -10), along(0.5, -74), along(0.98, -74), along(0.98, -10)],
                           STEEL)
            canvas.circle(*along(0.9, -58), 8, OUTLINE, 0)
        else:
            canvas.polygon([along(0.68, -54), along(0.68, 54), along(0.94, 54), along(0.94, -54)],
                           (120, 128, 140))
            canvas.capsule(*along(0.81, -40), *along(0.81, 40), 6, EDGE, 0)
    elif kind == "spear":
        canvas.capsule(*along(0.0), *along(0.74), 14, WOOD)
        canvas.polygon([along(0.7, -20), along(1.0), along(0.7, 20), along(0.66)], STEEL)
        canvas.capsule(*along(0.66, -14), *along(0.66, 14), 10, (200, 50, 50))
    elif kind == "scythe":
        canvas.capsule(*along(0.0), *along(0.92), 14, (90, 70, 60))
        tip = along(0.92)
        canvas.polygon([(tip[0] - 6, tip[1] - 6), (tip[0] - 120, tip[1] + 8), (tip[0] - 150, tip[1] + 44),
                        (tip[0] - 96, tip[1] + 24), (tip[0] + 8, tip[1] + 14)], STEEL)
        canvas.capsule(tip[0] - 110, tip[1] + 12, tip[0] - 10, tip[1] + 4, 5, EDGE, 0)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for folder, items, draw in (("skins", SKINS, lambda c, s: draw_skin(c, *s)),
                                ("weapons", WEAPONS, draw_weapon)):
        os.makedirs(os.path.join(here, folder), exist_ok=True)
        prefix = "Skin_" if folder == "skins" else "Weapon_"
        for index, item in enumerate(items):
            canvas = Canvas()
            draw(canvas, item)
            canvas.write_png(os.path.join(here, folder, f"{prefix}{index}.png"))


if __name__ == "__main__":
    main()
