"""Checks that none of the course's active pieces can shut the corridor for good.
Run: python3 tests/tools/scenes/course_elements_test.py"""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "scenes"))
import course_elements  # noqa: E402
import courses  # noqa: E402
from menu_scene import find  # noqa: E402
from scenelib import Scene  # noqa: E402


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
