"""Checks of the course decorator on the 50 real course maps: where elements go, and that none of
them can shut the corridor for good. Run: python3 tests/tools/scenes/course_elements_test.py"""
import os
import random
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "scenes"))
import course_elements  # noqa: E402
import courses  # noqa: E402
from menu_scene import find  # noqa: E402
from scenelib import Scene  # noqa: E402


def decorated(level):
    _, _, _, rows = courses.COURSES[level - 1]
    cells = courses.parse(rows)
    way = courses.path(cells)
    root = Scene().obj("Course")
    # The seed courses.build_course gives each level.
    placed = course_elements.decorate(root, cells, way, level, random.Random(5000 + level))
    return cells, way, root, placed


class Placement(unittest.TestCase):
    def test_elements_sit_on_straight_runs_apart_from_tee_hole_and_each_other(self):
        for level in range(1, 51):
            cells, way, _, placed = decorated(level)
            where = f"level {level}"
            if level < 6:
                self.assertEqual(placed, [], where)
                continue
            straight = {way[i] for i in course_elements.straight_cells(cells, way)}
            index = [way.index(c) for _, c in placed]
            for (kind, c), i in zip(placed, index):
                self.assertIn(c, straight, f"{where}: {kind} at {c}")
                self.assertTrue(2 <= i <= len(way) - 3, f"{where}: {kind} next to the tee or hole")
            for a in range(len(index)):
                for b in range(a + 1, len(index)):
                    self.assertGreater(abs(index[a] - index[b]), 1, f"{where}: {placed}")
            elements = [k for k, _ in placed if k != "portal exit"]
            self.assertLessEqual(len(elements), 1 if level < 20 else 2 if level < 35 else 3, where)

    def test_each_obstacle_kind_waits_for_its_first_level(self):
        first = {"door": 6, "bob": 6, "booster": 8, "windmill": 10, "blade": 14, "portal": 16}
        seen = {}
        for level in range(1, 51):
            for kind, _ in decorated(level)[3]:
                seen.setdefault(kind, level)
        for kind, level in first.items():
            self.assertIn(kind, seen)
            self.assertGreaterEqual(seen[kind], level, kind)

    def test_a_portal_lets_the_ball_out_further_along_its_own_run(self):
        seen = 0
        for level in range(16, 51):
            cells, way, root, placed = decorated(level)
            names = dict((k, c) for k, c in placed)
            if "portal" not in names:
                continue
            seen += 1
            i, j = way.index(names["portal"]), way.index(names["portal exit"])
            self.assertEqual(j - i, 3, f"level {level}")
            run = {way[k] for k in course_elements.straight_cells(cells, way)}
            self.assertTrue(all(way[k] in run for k in range(i, j + 1)), f"level {level}: the pair skips a corner")
            portal = find(root, "Portal")
            exit_point = find(root, "Portal Exit Point")
            self.assertEqual(portal.components[-1]["fields"]["Pos"], {"object": exit_point.id})
        self.assertGreater(seen, 0)


class NeverBlocked(unittest.TestCase):
    """The pieces against the corridor: 1 m wide, the ball 0.2 m across."""

    BALL = 2 * courses.BALL_RADIUS

    def piece(self, adder, *extra):
        root = Scene().obj("Course")
        return adder(root, (0, 0), 0.0, 0.0, *extra)

    def test_a_raised_door_clears_the_ball_and_a_lowered_one_closes_the_corridor(self):
        door = self.piece(course_elements.add_door)
        up = find(door, "Pos_Up").data["position"][1]
        down = find(door, "Pos_Down").data["position"][1]
        panel = find(door, "Door").data["scale"]
        self.assertGreater(up - panel[1] / 2, self.BALL + 0.05)
        self.assertLess(down - panel[1] / 2, 0.02)
        self.assertGreater(panel[0], courses.CELL - self.BALL)

    def test_spinning_and_bobbing_pieces_leave_the_ball_a_way_past(self):
        windmill = self.piece(course_elements.add_windmill)
        hub = find(windmill, "Rotor").data["position"][1]
        # The arms reach down into the ball (they knock it) without scraping the turf.
        self.assertGreater(hub - course_elements.ARM_LENGTH, 0.0)
        self.assertLess(hub - course_elements.ARM_LENGTH, self.BALL)
        block = self.piece(course_elements.add_bobbing_block)
        side_gap = (courses.CELL - block.data["scale"][0]) / 2
        self.assertGreater(side_gap, self.BALL + 0.02)
        blade = self.piece(course_elements.add_blade)
        self.assertLess(find(blade, "Blade").data["scale"][0], courses.CELL)


if __name__ == "__main__":
    unittest.main()
