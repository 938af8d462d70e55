"""The joint check over every pair of the course kit's pieces, and the check itself against
pieces drawn with a fault at their joint. Run: python3 tests/tools/courses/kit_joins_test.py"""
import os
import sys
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tools", "courses"))
sys.path.insert(0, os.path.join(ROOT, "tools", "scenes"))
import kit_joins  # noqa: E402
import track_kit as tk  # noqa: E402


def straight_with(change):
    """A straight piece as the kit draws it, then changed by `change(root)`."""
    def make():
        s, root = tk.piece("Fixture", (0, 0, 2))
        change(root)
        return s
    return make


def plain(root, z0=0.0, y=0.0):
    tk.floor(root, -tk.HALF, tk.HALF, z0, 2, y)
    tk.side_walls(root, z0, 2, y)


class Joints(unittest.TestCase):
    def test_every_pair_of_pieces_joins_without_gap_stub_or_overlap(self):
        bad = {k: v for k, v in kit_joins.check().items() if k[0] not in kit_joins.KINKED}
        self.assertEqual(bad, {})

    def test_the_new_pieces_are_checked(self):
        # The kit's curved, open and raised pieces are among those the check places.
        for name in ("Track_Arc_Left_180", "Track_Fork_Right", "Track_U_Turn_Left", "Track_Island",
                     "Track_End_Island", "Track_Plateau", "Track_Tunnel", "Track_Bowl"):
            self.assertIn(name, tk.PIECES)

    def test_faults_at_a_joint_are_found(self):
        straight = kit_joins.Side("Track_Straight", True)
        # (what is wrong with the piece after a straight, what the check says)
        cases = [
            ("turf starts 15 cm in", lambda r: plain(r, 0.15), "no turf at the joint's height 0.04 m after"),
            ("turf a step higher", lambda r: plain(r, 0.0, 0.06), "no turf at the joint's height 0.04 m after"),
            ("no wall on the left", lambda r: (tk.floor(r, -tk.HALF, tk.HALF, 0, 2),
                                               tk.wall_between(r, (0.54, 0), (0.54, 2))), "no wall on the left"),
            ("walls start late", lambda r: (tk.floor(r, -tk.HALF, tk.HALF, 0, 2), tk.side_walls(r, 0.1, 2)),
             "no wall on the right 0.04 m after"),
            ("a wall across the lane", lambda r: (plain(r), tk.wall_between(r, (-0.3, 0.2), (0.3, 0.2))),
             "a wall stands in the lane"),
            ("turf reaching back over the joint", lambda r: (plain(r), tk.floor(r, -tk.HALF, tk.HALF, -0.3, 0)),
             "both pieces' turf"),
        ]
        for what, change, said in cases:
            after = kit_joins.Side("Fixture", False, straight_with(change))
            faults = kit_joins.faults(straight, after)
            self.assertTrue(any(f.startswith(said) for f in faults), "%s: %s" % (what, faults))
        clean = kit_joins.Side("Fixture", False, straight_with(plain))
        self.assertEqual(kit_joins.faults(straight, clean), [])


if __name__ == "__main__":
    unittest.main()
