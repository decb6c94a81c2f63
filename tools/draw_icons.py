#!/usr/bin/env python3
"""Draws the HUD's icons (64x64) and the staff portraits (96x96) into assets/icons/ as PNG pictures
(run by hand after a change)."""
import math
import os
import struct
import sys
import zlib

SIZE = 64


def png(path, pixels):
    size = len(pixels)
    rows = b"".join(b"\0" + bytes(c for px in row for c in px) for row in pixels)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(rows, 9)))
        f.write(chunk(b"IEND", b""))


def draw(shapes, size=SIZE):
    """shapes: list of (distance function of (x, y) in -1..1, colour (r, g, b)), later ones on top."""
    pixels = []
    for j in range(size):
        row = []
        for i in range(size):
            x, y = (i + 0.5) / size * 2 - 1, 1 - (j + 0.5) / size * 2
            r = g = b = a = 0.0
            for dist, colour in shapes:
                cover = min(1.0, max(0.0, 0.5 - dist(x, y) * size / 2))
                r, g, b = (c * cover + old * (1 - cover) for c, old in zip(colour, (r, g, b)))
                a = cover + a * (1 - cover)
            row.append((round(r), round(g), round(b), round(a * 255)))
        pixels.append(row)
    return pixels


def circle(cx, cy, radius):
    return lambda x, y: math.hypot(x - cx, y - cy) - radius


def ring(cx, cy, radius, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - radius) - width / 2


def box(cx, cy, hw, hh, round_=0.0):
    def d(x, y):
        qx, qy = abs(x - cx) - hw + round_, abs(y - cy) - hh + round_
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - round_
    return d


def segment(ax, ay, bx, by, width):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * t, py - vy * t) - width / 2
    return d


def dome(cx, cy, radius):
    """The upper half of a disc standing on y = cy."""
    return lambda x, y: max(math.hypot(x - cx, y - cy) - radius, cy - y)


def triangle(width):
    edges = [((0, 0.85), (-0.9, -0.7)), ((-0.9, -0.7), (0.9, -0.7)), ((0.9, -0.7), (0, 0.85))]
    def d(x, y):
        inside = all((bx - ax) * (y - ay) - (by - ay) * (x - ax) <= 0 for (ax, ay), (bx, by) in edges)
        edge = min(segment(ax, ay, bx, by, 0)(x, y) for (ax, ay), (bx, by) in edges)
        return (-edge if inside else edge) - width
    return d


def arc(radius, width, start_deg, end_deg):
    def d(x, y):
        angle = math.degrees(math.atan2(y, x)) % 360
        if start_deg <= angle <= end_deg:
            return abs(math.hypot(x, y) - radius) - width / 2
        ends = [(radius * math.cos(math.radians(a)), radius * math.sin(math.radians(a))) for a in (start_deg, end_deg)]
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - width / 2
    return d


WHITE, DARK, YELLOW, BLUE, ORANGE, BROWN = (250, 250, 245), (30, 34, 40), (250, 200, 40), (60, 140, 230), (240, 140, 40), (170, 110, 60)
RED, GREEN, GREY = (215, 60, 55), (60, 175, 90), (190, 196, 210)


def union(*parts):
    return lambda x, y: min(p(x, y) for p in parts)


# The office computer's tab pictures, each drawn in one colour: grey on a normal tab, yellow on the chosen one.
TAB_SHAPES = {
    "home": [union(segment(-0.7, 0.05, 0, 0.7, 0.16), segment(0, 0.7, 0.7, 0.05, 0.16), box(0, -0.3, 0.48, 0.38, 0.04))],
    "store": [union(box(0, -0.2, 0.6, 0.5, 0.08), ring(0, 0.3, 0.3, 0.12))],
    "offers": [union(box(0, -0.25, 0.62, 0.45, 0.06), box(0, 0.3, 0.72, 0.14, 0.04), ring(-0.2, 0.62, 0.18, 0.1),
                     ring(0.2, 0.62, 0.18, 0.1))],
    "management": [union(circle(0, 0.38, 0.3), box(0, -0.45, 0.55, 0.32, 0.28))],
    "upgrades": [union(segment(0, -0.7, 0, 0.5, 0.26), segment(-0.55, 0.05, 0, 0.65, 0.24), segment(0, 0.65, 0.55, 0.05, 0.24))],
    "fee": [union(ring(-0.4, 0.4, 0.22, 0.14), ring(0.4, -0.4, 0.22, 0.14), segment(-0.5, -0.7, 0.5, 0.7, 0.16))],
}
STEEL = (190, 195, 205)

ICONS = {
    # Hover hints, one per kind of thing under the crosshair.
    "hover_general.png": [(circle(0, 0, 0.9), DARK), (ring(0, 0, 0.55, 0.14), WHITE), (circle(0, 0, 0.2), WHITE)],
    "hover_warning.png": [(triangle(0.06), YELLOW), (box(0, 0.12, 0.08, 0.32, 0.06), DARK), (circle(0, -0.42, 0.1), DARK)],
    "hover_tools.png": [(circle(0, 0, 0.9), DARK), (segment(-0.45, -0.45, 0.3, 0.3, 0.22), WHITE),
                        (ring(0.42, 0.42, 0.22, 0.16), WHITE)],
    "hover_store.png": [(circle(0, 0, 0.9), BLUE), (box(0, -0.15, 0.45, 0.38, 0.08), WHITE),
                        (ring(0, 0.25, 0.25, 0.1), WHITE)],
    # The interact button: tap to pick up, and holding something.
    "interact.png": [(circle(0, 0, 0.9), ORANGE), (ring(0, 0, 0.5, 0.12), WHITE), (circle(0, 0, 0.28), WHITE)],
    "in_hand.png": [(circle(0, 0, 0.9), ORANGE), (box(0, 0, 0.45, 0.4, 0.06), BROWN), (box(0, 0.15, 0.45, 0.05), DARK)],
    # The saving badge's spinner: three quarters of a ring.
    "saving.png": [(arc(0.62, 0.2, 0, 270), WHITE), (circle(0.62, 0, 0.16), WHITE)],
    # The bank toggle's state: a no-entry sign while closed, a tick while open.
    "bank_closed.png": [(circle(0, 0, 0.9), RED), (box(0, 0, 0.55, 0.14, 0.05), WHITE)],
    "bank_open.png": [(circle(0, 0, 0.9), GREEN), (segment(-0.45, 0, -0.12, -0.35, 0.2), WHITE), (segment(-0.12, -0.35, 0.5, 0.35, 0.2), WHITE)],
    # A locked department or entry: a padlock.
    "lock.png": [(arc(0.32, 0.16, 0, 180), STEEL), (segment(-0.32, 0.2, -0.32, 0.05, 0.16), STEEL),
                 (segment(0.32, 0.2, 0.32, 0.05, 0.16), STEEL), (box(0, -0.35, 0.55, 0.45, 0.1), YELLOW),
                 (circle(0, -0.28, 0.11), DARK), (box(0, -0.48, 0.05, 0.14), DARK)],
}
# The tutorial's hand, pointing along +x with the fingertip at the right edge, 60% up.
_HAND = union(box(-0.42, -0.12, 0.42, 0.42, 0.18), box(0.38, 0.2, 0.55, 0.12, 0.11), box(-0.2, 0.38, 0.22, 0.12, 0.1))
ICONS["hand.png"] = [(lambda x, y: _HAND(x, y) - 0.07, DARK), (_HAND, (250, 212, 165))]
for tab, shapes in TAB_SHAPES.items():
    ICONS[f"tab_{tab}.png"] = [(shape, GREY) for shape in shapes]
    ICONS[f"tab_{tab}_selected.png"] = [(shape, YELLOW) for shape in shapes]

PORTRAIT_SIZE = 96
# Three people per role, as the hiring tab lists them: skin and hair of each.
PEOPLE = [((235, 195, 160), (70, 45, 30)), ((170, 115, 80), (25, 20, 20)), ((120, 80, 55), (150, 150, 150))]
# Each role's background, clothes, and what marks it: a tie, a hat or a badge.
ROLES = {
    "service_officer": {"back": (200, 215, 235), "suit": (35, 50, 95), "mark": "tie", "accent": (200, 40, 50)},
    "cashier_officer": {"back": (205, 230, 205), "suit": (40, 110, 60), "mark": "tie", "accent": (240, 200, 60)},
    "operations_officer": {"back": (225, 220, 235), "suit": (85, 85, 95), "mark": "tie", "accent": (60, 120, 220)},
    "teller": {"back": (235, 215, 210), "suit": (120, 35, 45), "mark": "bow", "accent": (30, 34, 40)},
    "store_restocker": {"back": (235, 225, 200), "suit": (150, 100, 55), "mark": "badge", "accent": (250, 250, 245)},
    "security_guard": {"back": (205, 210, 220), "suit": (25, 35, 60), "mark": "cap", "accent": (250, 200, 40)},
    "cleaner": {"back": (215, 235, 240), "suit": (240, 140, 40), "mark": "badge", "accent": (60, 140, 230)},
    "technician": {"back": (230, 230, 215), "suit": (70, 80, 90), "mark": "helmet", "accent": (250, 200, 40)},
    "atm_officer": {"back": (205, 235, 230), "suit": (20, 110, 115), "mark": "badge", "accent": (250, 200, 40)},
}

# The settings' sound and music switches: a speaker and a note, struck through when off.
_SPEAKER = [(box(-0.38, 0, 0.14, 0.2, 0.03), WHITE), (segment(-0.3, 0, 0.05, 0.0, 0.1), WHITE),
            (segment(-0.25, 0.2, 0.05, 0.48, 0.12), WHITE), (segment(-0.25, -0.2, 0.05, -0.48, 0.12), WHITE),
            (segment(0.05, 0.48, 0.05, -0.48, 0.12), WHITE)]
_WAVES = [(arc(0.28, 0.09, -45, 45), WHITE), (arc(0.5, 0.09, -45, 45), WHITE)]
_NOTE = [(circle(-0.2, -0.38, 0.18), WHITE), (segment(-0.04, -0.38, -0.04, 0.5, 0.1), WHITE),
         (segment(-0.04, 0.48, 0.35, 0.3, 0.12), WHITE)]
_STRUCK = [(segment(-0.6, -0.6, 0.6, 0.6, 0.14), RED)]
ICONS["sound_on.png"] = [(circle(0, 0, 0.92), GREEN)] + _SPEAKER + [((lambda a: lambda x, y: a(x - 0.12, y))(d), c) for d, c in _WAVES]
ICONS["sound_off.png"] = [(circle(0, 0, 0.92), GREY)] + _SPEAKER + _STRUCK
ICONS["music_on.png"] = [(circle(0, 0, 0.92), GREEN)] + _NOTE
ICONS["music_off.png"] = [(circle(0, 0, 0.92), GREY)] + _NOTE + _STRUCK


def portrait(role, skin, hair):
    shapes = [(box(0, 0, 1, 1), role["back"]), (box(0, -0.9, 0.78, 0.5, 0.4), role["suit"]),
              (box(0, -0.45, 0.13, 0.16), skin), (box(0, -0.55, 0.16, 0.1, 0.04), WHITE),
              (circle(0, 0.12, 0.36), hair), (circle(0, 0.06, 0.33), skin),
              (box(0, 0.34, 0.3, 0.1, 0.1), hair),
              (circle(-0.12, 0.08, 0.045), DARK), (circle(0.12, 0.08, 0.045), DARK),
              (segment(-0.1, -0.1, 0.1, -0.1, 0.04), (150, 60, 60))]
    mark, accent = role["mark"], role["accent"]
    if mark == "tie":
        shapes += [(box(0, -0.78, 0.06, 0.22, 0.03), accent)]
    elif mark == "bow":
        shapes += [(circle(-0.09, -0.6, 0.08), accent), (circle(0.09, -0.6, 0.08), accent)]
    elif mark == "badge":
        shapes += [(circle(-0.38, -0.72, 0.1), accent)]
    elif mark == "cap":
        shapes += [(box(0, 0.38, 0.38, 0.12, 0.06), role["suit"]), (box(0.08, 0.27, 0.42, 0.04, 0.02), role["suit"]),
                   (circle(0, 0.4, 0.06), accent)]
    elif mark == "helmet":
        shapes += [(dome(0, 0.22, 0.36), accent), (box(0, 0.22, 0.44, 0.05, 0.02), accent)]
    return shapes


def main():
    if len(sys.argv) > 2 or (len(sys.argv) == 2 and sys.argv[1].startswith("-")):
        sys.exit("usage: draw_icons.py [OUTPUT_FOLDER]  (default: assets/icons)")
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets", "icons")
    os.makedirs(out, exist_ok=True)
    for name, shapes in ICONS.items():
        png(os.path.join(out, name), draw(shapes))
    os.makedirs(os.path.join(out, "staff"), exist_ok=True)
    for role_name, role in ROLES.items():
        for k, (skin, hair) in enumerate(PEOPLE):
            png(os.path.join(out, "staff", f"{role_name}_{k}.png"), draw(portrait(role, skin, hair), PORTRAIT_SIZE))


if __name__ == "__main__":
    main()
