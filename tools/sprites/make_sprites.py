#!/usr/bin/env python3
"""Draws the interface sprites into assets/sprites as RGBA PNGs.

Shapes are drawn from signed distance functions with a one-pixel smooth edge, at twice the size
they usually appear on a 1280x720 canvas, so they stay crisp on high-density screens. White
sprites are tinted by the Image colour in the scene; coloured ones carry their own look.
Run: python3 tools/sprites/make_sprites.py [--out DIR] [NAME...]   (the PNGs are committed)
"""
import argparse
import math
import os
import struct
import sys
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites")


def write_png(path, w, h, pixels):
    raw = bytearray()
    for y in range(h - 1, -1, -1):  # rows were built bottom-up
        raw.append(0)
        for x in range(w):
            r, g, b, a = pixels[y * w + x]
            raw += bytes((_b(r), _b(g), _b(b), _b(a)))

    def chunk(tag, data):
        c = tag + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def _b(v):
    return max(0, min(255, int(round(v * 255))))


def coverage(d):
    """Distance (pixels, negative inside) -> alpha with a smooth one-pixel edge."""
    return max(0.0, min(1.0, 0.5 - d))


def rounded_box(px, py, cx, cy, hw, hh, r):
    qx = abs(px - cx) - (hw - r)
    qy = abs(py - cy) - (hh - r)
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def circle(px, py, cx, cy, r):
    return math.hypot(px - cx, py - cy) - r


def over(dst, src):
    """Source-over compositing of straight-alpha colours."""
    sr, sg, sb, sa = src
    dr, dg, db, da = dst
    a = sa + da * (1 - sa)
    if a <= 0:
        return (0, 0, 0, 0)
    return ((sr * sa + dr * da * (1 - sa)) / a, (sg * sa + dg * da * (1 - sa)) / a,
            (sb * sa + db * da * (1 - sa)) / a, a)


def canvas(w, h, shade):
    """shade(x, y) -> list of (colour, distance) layers, bottom first."""
    pixels = []
    for y in range(h):
        for x in range(w):
            px, py = x + 0.5, y + 0.5
            c = (0, 0, 0, 0)
            for (r, g, b, a), d in shade(px, py):
                c = over(c, (r, g, b, a * coverage(d)))
            pixels.append(c)
    return pixels


def chevron(px, py, cx, cy, size, direction, thickness):
    """A '>' (direction 1) or '<' (-1) made of two thick strokes."""
    lx = (px - cx) * direction
    ly = abs(py - cy)
    # stroke from (-size/2, size) to (size/2, 0)
    ax, ay, bx, by = -size * 0.4, size * 0.8, size * 0.4, 0.0
    t = max(0.0, min(1.0, ((lx - ax) * (bx - ax) + (ly - ay) * (by - ay)) / ((bx - ax) ** 2 + (by - ay) ** 2)))
    return math.hypot(lx - (ax + t * (bx - ax)), ly - (ay + t * (by - ay))) - thickness


def sprites():
    white = (1, 1, 1, 1)
    shadow = (0, 0, 0, 0.28)
    out = {}

    # Rounded panel card and button: white so the scene tints them; soft drop shadow below.
    def card(w, h, r):
        return lambda x, y: [(shadow, rounded_box(x, y, w / 2, h / 2 - 5, w / 2 - 8, h / 2 - 10, r) - 3),
                             (white, rounded_box(x, y, w / 2, h / 2 + 2, w / 2 - 8, h / 2 - 10, r))]
    out["ui_panel"] = (256, 256, card(256, 256, 40))
    out["ui_button"] = (256, 96, card(256, 96, 30))
    # The level selection's wide card, drawn at half its usual size like the others.
    out["ui_card"] = (530, 320, card(530, 320, 44))

    # Round button with a light rim.
    out["ui_round_button"] = (128, 128, lambda x, y: [
        (shadow, circle(x, y, 64, 60, 58)), (white, circle(x, y, 64, 66, 58)),
        ((0.9, 0.9, 0.9, 1), circle(x, y, 64, 66, 50))])

    def pause_icon(x, y):
        return [(white, min(rounded_box(x, y, 48, 64, 11, 34, 5), rounded_box(x, y, 80, 64, 11, 34, 5)))]
    out["ui_icon_pause"] = (128, 128, pause_icon)

    # Shoot button: an orange disc with a white golf ball and a forward chevron.
    def shoot(x, y):
        ball = circle(x, y, 160, 168, 70)
        dimples = min(circle(x, y, 160 + dx, 168 + dy, 7) for dx in (-30, 0, 30) for dy in (-30, 0, 30)
                      if dx * dx + dy * dy <= 1800)
        return [(shadow, circle(x, y, 160, 150, 148)), ((0.96, 0.45, 0.12, 1), circle(x, y, 160, 162, 148)),
                ((1.0, 0.62, 0.25, 1), circle(x, y, 160, 172, 132)), (white, ball),
                ((0.82, 0.84, 0.86, 1), max(dimples, ball))]
    out["ui_shoot_button"] = (320, 320, shoot)

    # Direction handle: white disc, blue ring, chevrons to both sides.
    def handle(x, y):
        return [(shadow, circle(x, y, 96, 90, 88)), (white, circle(x, y, 96, 98, 88)),
                ((0.16, 0.5, 0.86, 1), abs(circle(x, y, 96, 98, 72)) - 6),
                ((0.16, 0.5, 0.86, 1), min(chevron(x, y, 132, 98, 36, 1, 7), chevron(x, y, 60, 98, 36, -1, 7)))]
    out["ui_direction_handle"] = (192, 192, handle)

    # The track the handle slides in: a translucent capsule with end arrows.
    def track(x, y):
        return [((0, 0, 0, 0.35), rounded_box(x, y, 256, 64, 248, 52, 52)),
                ((1, 1, 1, 0.75), abs(rounded_box(x, y, 256, 64, 248, 52, 52)) - 2.5),
                ((1, 1, 1, 0.8), min(chevron(x, y, 470, 64, 26, 1, 5), chevron(x, y, 42, 64, 26, -1, 5)))]
    out["ui_handle_track"] = (512, 128, track)

    # Power bar: frame and a vertical green-yellow-red ramp (the Image fills it from the bottom).
    def ramp(t):
        stops = [(0.0, (0.2, 0.8, 0.3)), (0.5, (1.0, 0.85, 0.15)), (1.0, (0.93, 0.2, 0.15))]
        for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
            if t <= t1:
                k = (t - t0) / (t1 - t0)
                return tuple(a + (b - a) * k for a, b in zip(c0, c1))
        return stops[-1][1]

    def bar(x, y):
        r, g, b = ramp(y / 512)
        return [((r, g, b, 1), rounded_box(x, y, 48, 256, 40, 248, 30)),
                ((1, 1, 1, 0.25), rounded_box(x, y, 36, 256, 10, 236, 8))]
    out["ui_power_bar"] = (96, 512, bar)

    def frame(x, y):
        return [((0, 0, 0, 0.45), rounded_box(x, y, 56, 268, 52, 264, 40)),
                (white, abs(rounded_box(x, y, 56, 268, 50, 262, 38)) - 3)]
    out["ui_power_frame"] = (112, 536, frame)

    # A soft vignette for the loading and pause covers.
    out["ui_vignette"] = (64, 64, lambda x, y: [((0, 0, 0, 1), -1 - 0.5 * max(0.0, 1 - math.hypot(x - 32, y - 32) / 46) * 4)])
    menu_sprites(out, white, shadow)
    # The walkthrough's speed button: one chevron at normal speed, two at double, one with a
    # brake bar at half; white on a dark pill so it reads over any scenery.
    def speed(kind):
        def shade(x, y):
            pill = rounded_box(x, y, 150, 92, 142, 84, 84)
            if kind == "normal":
                mark = chevron(x, y, 150, 92, 60, 1, 12)
            elif kind == "double":
                mark = min(chevron(x, y, 122, 92, 60, 1, 12), chevron(x, y, 178, 92, 60, 1, 12))
            else:
                mark = min(chevron(x, y, 168, 92, 60, 1, 12), rounded_box(x, y, 104, 92, 9, 40, 4))
            return [(shadow, pill - 3), ((0.05, 0.1, 0.14, 0.7), pill), ((1, 1, 1, 0.85), abs(pill) - 2.5),
                    (white, mark)]
        return shade
    for kind in ("normal", "double", "half"):
        out["ui_speed_" + kind] = (300, 184, speed(kind))
    return out


def segment(px, py, ax, ay, bx, by, thickness):
    """Distance to a thick stroke from (ax, ay) to (bx, by)."""
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy)) - thickness


def polygon(px, py, points):
    """Signed distance to a closed polygon (negative inside, even-odd rule)."""
    dist = float("inf")
    inside = False
    for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
        ex, ey = bx - ax, by - ay
        t = max(0.0, min(1.0, ((px - ax) * ex + (py - ay) * ey) / (ex * ex + ey * ey)))
        dist = min(dist, math.hypot(px - ax - ex * t, py - ay - ey * t))
        if (ay > py) != (by > py) and px < ax + (py - ay) * ex / ey:
            inside = not inside
    return -dist if inside else dist


def triangle(px, py, a, b, c):
    return polygon(px, py, [a, b, c])


def menu_sprites(out, white, shadow):
    """The menus' and store's sprites: logo, level tile, star, arrows and icons."""
    # Title emblem: a green disc with a white ball in front of a red flag.
    def logo(x, y):
        return [(shadow, circle(x, y, 128, 118, 120)), ((0.16, 0.6, 0.3, 1), circle(x, y, 128, 128, 120)),
                ((0.3, 0.75, 0.4, 1), circle(x, y, 128, 134, 104)),
                ((0.1, 0.38, 0.18, 1), rounded_box(x, y, 150, 80, 40, 10, 10)),
                (white, rounded_box(x, y, 150, 140, 4, 64, 3)),
                ((0.93, 0.22, 0.2, 1), triangle(x, y, (154, 204), (154, 156), (210, 180))),
                (shadow, circle(x, y, 100, 92, 32)), (white, circle(x, y, 98, 98, 32)),
                ((0.82, 0.84, 0.86, 1), min(circle(x, y, 90, 106, 5), circle(x, y, 106, 100, 5), circle(x, y, 94, 88, 5)))]
    out["ui_logo"] = (256, 256, logo)

    # Level tile: a rounded square, white for tinting, with a soft shadow.
    out["ui_level_button"] = (160, 160, lambda x, y: [
        (shadow, rounded_box(x, y, 80, 74, 72, 72, 28) - 2), (white, rounded_box(x, y, 80, 84, 72, 72, 28))])

    # Completed mark: a gold five-pointed star with a darker rim.
    corners = [(48 + (40 if k % 2 == 0 else 17) * math.cos(math.pi / 2 + k * math.pi / 5),
                46 + (40 if k % 2 == 0 else 17) * math.sin(math.pi / 2 + k * math.pi / 5)) for k in range(10)]

    def star(x, y):
        d = polygon(x, y, corners)
        return [((0.75, 0.5, 0.05, 1), d - 3), ((1.0, 0.8, 0.15, 1), d)]
    out["ui_star"] = (96, 96, star)

    # Chevron arrows for paging.
    out["ui_icon_next"] = (96, 96, lambda x, y: [(white, chevron(x, y, 52, 48, 44, 1, 9))])
    out["ui_icon_prev"] = (96, 96, lambda x, y: [(white, chevron(x, y, 44, 48, 44, -1, 9))])

    # Play triangle.
    out["ui_icon_play"] = (96, 96, lambda x, y: [(white, triangle(x, y, (30, 18), (30, 78), (80, 48)) - 4)])

    # Back: an arrow pointing left.
    out["ui_icon_back"] = (96, 96, lambda x, y: [(white, min(segment(x, y, 24, 48, 76, 48, 7),
                                                             chevron(x, y, 34, 48, 40, -1, 7)))])

    # Speaker with two sound waves.
    def sound(x, y):
        body = min(rounded_box(x, y, 26, 48, 10, 14, 3), triangle(x, y, (26, 48), (52, 20), (52, 76)))
        waves = min(max(abs(circle(x, y, 50, 48, 18)) - 4, 54 - x), max(abs(circle(x, y, 50, 48, 32)) - 4, 56 - x))
        return [(white, min(body - 2, waves))]
    out["ui_icon_sound"] = (96, 96, sound)

    # Sound off: the speaker with a cross where the waves were.
    def muted(x, y):
        body = min(rounded_box(x, y, 26, 48, 10, 14, 3), triangle(x, y, (26, 48), (52, 20), (52, 76)))
        cross = min(segment(x, y, 60, 34, 84, 62, 5), segment(x, y, 60, 62, 84, 34, 5))
        return [(white, min(body - 2, cross))]
    out["ui_icon_sound_off"] = (96, 96, muted)

    # Close: an X.
    out["ui_icon_close"] = (96, 96, lambda x, y: [(white, min(segment(x, y, 26, 26, 70, 70, 7),
                                                              segment(x, y, 26, 70, 70, 26, 7)))])

    # Look ahead: an eye, an almond (two circles' overlap) round a pupil.
    def eye(x, y):
        almond = max(circle(x, y, 48, 82, 46), circle(x, y, 48, 14, 46))
        return [(white, abs(almond) - 4), (white, circle(x, y, 48, 48, 13))]
    out["ui_icon_look"] = (96, 96, eye)

    # Quit: the power symbol.
    def power(x, y):
        ring = abs(circle(x, y, 48, 44, 28)) - 5
        gap = segment(x, y, 48, 44, 48, 90, 12)
        return [(white, min(max(ring, -gap), segment(x, y, 48, 48, 48, 80, 5)))]
    out["ui_icon_quit"] = (96, 96, power)

    # More games: four rounded tiles.
    out["ui_icon_games"] = (96, 96, lambda x, y: [(white, min(rounded_box(x, y, cx, cy, 16, 16, 6)
                                                              for cx in (28, 68) for cy in (28, 68)))])

    # Store: a shopping bag.
    def bag(x, y):
        body = rounded_box(x, y, 48, 38, 32, 28, 8)
        handle = max(abs(circle(x, y, 48, 66, 16)) - 4, 62 - y)
        return [(white, min(body, handle))]
    out["ui_icon_store"] = (96, 96, bag)

    # Social icons: rounded squares in the networks' colours with a white glyph.
    def f_glyph(x, y):
        stem = rounded_box(x, y, 52, 44, 7, 30, 2)
        arc = max(abs(circle(x, y, 68, 70, 16)) - 7, 70 - y, x - 68)
        tail = rounded_box(x, y, 72, 79, 6, 7, 2)
        bar = rounded_box(x, y, 54, 54, 18, 5, 2)
        return min(stem, arc, tail, bar)

    def bird(x, y):
        body = circle(x, y, 50, 44, 24)
        head = circle(x, y, 66, 62, 12)
        wing = max(circle(x, y, 40, 58, 22), -circle(x, y, 30, 72, 18))
        tail = triangle(x, y, (22, 40), (34, 52), (16, 58))
        beak = triangle(x, y, (74, 68), (86, 66), (76, 60))
        return min(body, head, wing, tail, beak)

    def play_glyph(x, y):
        return triangle(x, y, (38, 30), (38, 66), (68, 48)) - 2

    def social(colour, glyph):
        return lambda x, y: [(shadow, rounded_box(x, y, 48, 44, 44, 44, 18)),
                             (colour, rounded_box(x, y, 48, 50, 44, 44, 18)), (white, glyph(x, y))]
    out["ui_icon_facebook"] = (96, 96, social((0.09, 0.47, 0.95, 1), f_glyph))
    out["ui_icon_twitter"] = (96, 96, social((0.11, 0.63, 0.95, 1), bird))
    out["ui_icon_youtube"] = (96, 96, social((0.9, 0.1, 0.1, 1), play_glyph))

    # Tap screen: a ring with a dot, as a finger press.
    out["ui_icon_tap"] = (128, 128, lambda x, y: [((1, 1, 1, 0.5), abs(circle(x, y, 64, 64, 48)) - 5),
                                                  (white, circle(x, y, 64, 64, 24))])


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0], allow_abbrev=False)
    parser.add_argument("--out", metavar="DIR", default=OUT,
                        help="write there instead (the freshness test uses it)")
    parser.add_argument("names", nargs="*", metavar="NAME", help="draw only these sprites")
    args = parser.parse_args(argv)
    made = sprites()
    unknown = sorted(set(args.names) - set(made))
    if unknown:
        parser.error("no sprite named " + ", ".join(unknown))
    out = args.out
    os.makedirs(out, exist_ok=True)
    only = set(args.names)
    for name, (w, h, shade) in made.items():
        if only and name not in only:
            continue
        write_png(os.path.join(out, name + ".png"), w, h, canvas(w, h, shade))
        print("wrote", name)


if __name__ == "__main__":
    main(sys.argv[1:])
