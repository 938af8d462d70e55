"""Checks of the ramps' side walls on the 50 real courses, from the generated geometry: a wall
tilted with its ramp must close against the upright walls before and after it, at its base and
along its top, so no wedge of sky shows between them. Run: python3 tests/tools/scenes/ramp_walls_test.py"""
import math
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "scenes"))
import courses  # noqa: E402
from scenelib import Scene  # noqa: E402

TOLERANCE = 1e-3


def walk(obj):
    yield obj
    for c in obj.children:
        yield from walk(c)


def wall_span(wall, height):
    """Horizontal reach of a wall along its own length (the climb for a ramp wall), at `height`
    above its base line: (low end, high end) in course coordinates along the wall's yaw."""
    pitch = math.radians(wall.data["rotation"][0])
    yaw = math.radians(wall.data["rotation"][1])
    length = wall.data["scale"][2]
    along = (math.sin(yaw), math.cos(yaw))
    x, _, z = wall.data["position"]
    centre = x * along[0] + z * along[1]
    # Local +z runs up the incline (pitch < 0 raises the nose); local +y leans back with it.
    half = length / 2 * math.cos(pitch)
    lean = height * math.sin(pitch)  # negative pitch: the top edge sits back down the climb
    return centre - half + lean, centre + half + lean


class RampWalls(unittest.TestCase):
    def test_tilted_walls_cover_their_ramp_cell_at_base_and_top(self):
        checked = 0
        for level, course in enumerate(courses.COURSES, 1):
            root = courses.build_course(Scene().obj("Track Enabler"), course)["root"]
            ramps = [o for o in walk(root) if o.data["name"] == "Ramp"]
            walls = [o for o in walk(root) if o.data["name"] == "Wall" and o.data.get("rotation")
                     and abs(o.data["rotation"][0]) > 1e-6]
            for w in walls:
                yaw = math.radians(w.data["rotation"][1])
                along = (math.sin(yaw), math.cos(yaw))
                x, _, z = w.data["position"]
                # The ramp this wall stands beside: the nearest one across the climb.
                ramp = min(ramps, key=lambda r: abs((r.data["position"][0] - x) * along[1] -
                                                    (r.data["position"][2] - z) * along[0]) +
                           abs((r.data["position"][0] - x) * along[0] + (r.data["position"][2] - z) * along[1]))
                rx, _, rz = ramp.data["position"]
                # The ramp's turf spans its cell: one CELL centred on the cell, along the climb.
                cell_centre = round((rx * along[0] + rz * along[1]) / courses.CELL - 0.5) * courses.CELL + 0.5
                lo, hi = cell_centre - courses.CELL / 2, cell_centre + courses.CELL / 2
                for height in (0.0, courses.WALL_HEIGHT):
                    a, b = wall_span(w, height)
                    where = f"level {level}, wall at {w.data['position']}, height {height}"
                    self.assertLessEqual(a, lo + TOLERANCE, where)
                    self.assertGreaterEqual(b, hi - TOLERANCE, where)
                checked += 1
        self.assertGreater(checked, 0, "no ramp walls found on any course")


if __name__ == "__main__":
    unittest.main()
