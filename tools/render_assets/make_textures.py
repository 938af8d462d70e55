#!/usr/bin/env python3
"""Paints the surface textures into assets/textures as PNGs: the two course themes' turf and
wall materials, and the clouds over the sky. All tile seamlessly (the noise wraps), so
materials can repeat them per metre of course.
Run: python3 tools/render_assets/make_textures.py [--out DIR]
"""
import argparse
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sprites"))
from make_sprites import write_png  # noqa: E402  (one PNG writer for all generated images)

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "textures")


def _hash(x, y, seed):
    h = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def noise(x, y, period, seed):
    """Smooth value noise in 0..1 that repeats every `period` lattice cells."""
    xi, yi = int(math.floor(x)), int(math.floor(y))
    fx, fy = x - xi, y - yi
    sx, sy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)

    def h(i, j):
        return _hash((xi + i) % period, (yi + j) % period, seed)

    top = h(0, 0) + (h(1, 0) - h(0, 0)) * sx
    bottom = h(0, 1) + (h(1, 1) - h(0, 1)) * sx
    return top + (bottom - top) * sy


def fbm(u, v, base, octaves, seed):
    """Noise summed over octaves; u, v in 0..1 of the tile."""
    total, amp, norm_sum = 0.0, 1.0, 0.0
    for o in range(octaves):
        period = base << o
        total += amp * noise(u * period, v * period, period, seed + o)
        norm_sum += amp
        amp *= 0.5
    return total / norm_sum


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def paint(size, shade):
    return [shade(x / size, y / size) for y in range(size) for x in range(size)]


def turf(light, dark):
    """Mown turf: two stripes a tile, blades as fine noise, soft patches."""
    def shade(u, v):
        stripe = 0.5 + 0.5 * math.cos(v * 2 * math.pi * 2)
        stripe = max(0.0, min(1.0, (stripe - 0.5) * 3 + 0.5))
        c = mix(dark, light, stripe)
        blades = fbm(u * 4 % 1, v % 1, 32, 2, 11) - 0.5
        patch = fbm(u, v, 4, 3, 5) - 0.5
        k = 1 + blades * 0.22 + patch * 0.12
        return (c[0] * k, c[1] * k, c[2] * k, 1)
    return shade


def planks(wood, seam):
    """Wooden planks running along u: grain, knots, dark seams every quarter."""
    def shade(u, v):
        plank = int(v * 4)
        local = v * 4 - plank
        shift = _hash(plank, 0, 3)
        grain = fbm((u + shift) % 1, local * 0.25 + plank * 0.25, 4, 3, 17)
        lines = 0.5 + 0.5 * math.sin((local * 9 + grain * 6) * math.pi)
        k = 0.82 + 0.14 * lines + 0.1 * (_hash(plank, 1, 9) - 0.5)
        c = tuple(x * k for x in wood)
        edge = min(local, 1 - local)
        if edge < 0.035:
            c = mix(seam, c, edge / 0.035)
        return (*c, 1)
    return shade


def stones(stone, mortar):
    """Dressed stone blocks in running bond, each with its own tone."""
    def shade(u, v):
        row = int(v * 4)
        local_v = v * 4 - row
        offset = 0.25 if row % 2 else 0.0
        col = int((u + offset) * 2 % 2)
        local_u = (u + offset) * 2 % 1
        tone = 0.88 + 0.16 * _hash(col + row * 7, 2, 21)
        grit = fbm(u, v, 16, 3, 31) - 0.5
        c = tuple(x * (tone + grit * 0.18) for x in stone)
        edge = min(local_u * 0.5, (1 - local_u) * 0.5, local_v * 0.25, (1 - local_v) * 0.25) * 4
        if edge < 0.05:
            c = mix(mortar, c, edge / 0.05)
        return (*c, 1)
    return shade


def clouds(u, v):
    """Clouds for the sky panorama: u around the horizon, v from the horizon up. White with
    alpha; thicker low down, clear overhead."""
    d = fbm(u, v, 6, 4, 41)
    cover = max(0.0, (d - 0.52) * 3.2) * (1 - v) ** 1.2
    shade = 0.92 + 0.08 * fbm(u, v, 12, 2, 43)
    return (shade, shade, min(1.0, shade + 0.03), min(1.0, cover))


# The balls' palette (make_meshes.py paints each ball face with one cell): 8 x 8 cells of 8 px,
# in the order of make_meshes.py's colour names; unused cells are white.
BALL_PALETTE = [(0.96, 0.96, 0.93), (1.0, 0.84, 0.08), (0.86, 0.1, 0.1), (0.1, 0.33, 0.9), (0.66, 0.42, 0.95),
                (0.36, 0.12, 0.62), (0.07, 0.07, 0.09), (1.0, 0.5, 0.05), (0.92, 0.14, 0.62)]


def ball_palette(size=64, columns=8):
    cell = size // columns

    def colour(x, y):
        k = (y // cell) * columns + x // cell
        r, g, b = BALL_PALETTE[k] if k < len(BALL_PALETTE) else BALL_PALETTE[0]
        return (r, g, b, 1.0)

    return [colour(x, y) for y in range(size) for x in range(size)]


# The two themes' turf, light and dark stripe. The second is a warm clay: a blue one read as the
# water that lies beside the fairway (water.mat), and the balls must stand off both.
TURF_TONES = {
    "grass": ((0.36, 0.70, 0.25), (0.27, 0.57, 0.19)),
    "turf_clay": ((0.80, 0.60, 0.38), (0.68, 0.49, 0.30)),
}


def main(out):
    os.makedirs(out, exist_ok=True)
    images = {
        "grass": (256, turf(*TURF_TONES["grass"])),
        "wall_wood": (256, planks((0.66, 0.45, 0.27), (0.30, 0.19, 0.11))),
        "turf_clay": (256, turf(*TURF_TONES["turf_clay"])),
        "wall_stone": (256, stones((0.80, 0.78, 0.74), (0.45, 0.43, 0.40))),
    }
    for name, (size, shade) in images.items():
        write_png(os.path.join(out, name + ".png"), size, size, paint(size, shade))
    write_png(os.path.join(out, "ball_palette.png"), 64, 64, ball_palette())
    w, h = 512, 128
    write_png(os.path.join(out, "sky_clouds.png"), w, h, [clouds(x / w, y / h) for y in range(h) for x in range(w)])
    print("wrote %d textures to %s" % (len(images) + 2, os.path.normpath(out)))


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0], allow_abbrev=False)
    parser.add_argument("--out", metavar="DIR", default=OUT,
                        help="write there instead (the freshness test uses it)")
    main(parser.parse_args().out)
