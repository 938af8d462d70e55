"""Checks that the seven balls tell apart at a glance, from the generated meshes and palette:
every face is one palette colour, no two balls share their mix of colours and finishes, and
each ball's main colour stands off both course themes' turf, and no turf looks like the water.
Run: python3 tests/tools/render_assets/balls_test.py"""
import json
import math
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools",
                                "render_assets"))
import make_meshes  # noqa: E402
import make_textures  # noqa: E402

# The light tones of the two themes' turf, as make_textures.py paints them.
TURFS = {name: tones[0] for name, tones in make_textures.TURF_TONES.items()}
WATER_MATERIAL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "assets", "materials",
                              "water.mat")
# Shares of (colour, finish) over a ball's surface: two balls closer than this look alike.
MIN_MIX_DISTANCE = 0.5
MIN_TURF_DISTANCE = 0.35
# A turf nearer the water's colour than this (either stripe) reads as water: the blue turf the
# second theme once had was 0.18 from it.
MIN_WATER_DISTANCE = 0.5


def area(p, q, r):
    u = [q[i] - p[i] for i in range(3)]
    v = [r[i] - p[i] for i in range(3)]
    c = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
    return 0.5 * math.sqrt(sum(x * x for x in c))


def cell_of(uv):
    cols = make_meshes.PALETTE_COLUMNS
    x, y = uv[0] * cols - 0.5, uv[1] * cols - 0.5
    if abs(x - round(x)) > 1e-4 or abs(y - round(y)) > 1e-4:
        return None
    return int(round(y)) * cols + int(round(x))


def mix(mesh):
    """{(cell, finish): share of the surface}; finish is the sub-mesh index."""
    shares, total = {}, 0.0
    for finish, tris in enumerate(s for s in mesh.submeshes if s):
        for tri in tris:
            cells = {cell_of(mesh.vertices[i][2]) for i in tri}
            assert len(cells) == 1 and None not in cells, "a face blends palette cells: %s" % cells
            a = area(*(mesh.vertices[i][0] for i in tri))
            key = (cells.pop(), finish)
            shares[key] = shares.get(key, 0.0) + a
            total += a
    return {k: v / total for k, v in shares.items()}


class Balls(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.mixes = {name: mix(m) for name, m in make_meshes.balls().items()}

    def test_there_are_seven(self):
        self.assertEqual(sorted(self.mixes), ["ball_%d" % n for n in range(1, 8)])

    def test_every_colour_is_in_the_palette(self):
        for name, shares in self.mixes.items():
            for cell, _ in shares:
                self.assertLess(cell, len(make_textures.BALL_PALETTE), name)

    def test_no_two_balls_share_their_look(self):
        names = sorted(self.mixes)
        for i, a in enumerate(names):
            for b in names[i + 1:]:
                keys = set(self.mixes[a]) | set(self.mixes[b])
                d = sum(abs(self.mixes[a].get(k, 0) - self.mixes[b].get(k, 0)) for k in keys)
                self.assertGreater(d, MIN_MIX_DISTANCE, "%s and %s look alike" % (a, b))

    def test_the_main_colour_stands_off_both_turfs(self):
        for name, shares in self.mixes.items():
            by_colour = {}
            for (cell, _), share in shares.items():
                by_colour[cell] = by_colour.get(cell, 0) + share
            main = make_textures.BALL_PALETTE[max(by_colour, key=by_colour.get)]
            for turf, colour in TURFS.items():
                d = math.sqrt(sum((x - y) ** 2 for x, y in zip(main, colour)))
                self.assertGreater(d, MIN_TURF_DISTANCE, "%s on %s" % (name, turf))


class Turf(unittest.TestCase):
    def test_there_are_two_themes(self):
        self.assertEqual(len(make_textures.TURF_TONES), 2)

    def test_no_turf_reads_as_water(self):
        with open(WATER_MATERIAL) as f:
            water = json.load(f)["color"][:3]
        for turf, tones in make_textures.TURF_TONES.items():
            for tone in tones:
                d = math.sqrt(sum((x - y) ** 2 for x, y in zip(tone, water)))
                self.assertGreater(d, MIN_WATER_DISTANCE, "%s %s beside the water %s" % (turf, tone, water))


if __name__ == "__main__":
    unittest.main()
