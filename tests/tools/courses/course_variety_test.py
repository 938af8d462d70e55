"""The course variety measures, on courses chained from the kit's pieces as the assembler places
them. Run: python3 tests/tools/courses/course_variety_test.py"""
import os
import sys
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tools", "courses"))
sys.path.insert(0, os.path.join(ROOT, "tools", "scenes"))
import course_variety as cv  # noqa: E402
import kit_layout  # noqa: E402
import track_kit  # noqa: E402


def course(middles, end="Track_End", at=(0.0, 0.0)):
    """A track root holding the pieces chained as the assembler places them, moved by `at`."""
    names = ["Track_Start"] + middles + [end]
    children = []
    for n, p in enumerate(kit_layout.chain(names), 1):
        o = track_kit.PIECES[p.name]().roots[0].to_json()
        o["name"] = "%d_%s" % (n, p.name)
        o["position"] = [p.x + at[0], p.y, p.z + at[1]]
        if p.yaw:
            o["rotation"] = [0, p.yaw, 0]
        children.append(o)
    return cv.Measure({"name": "Track__0", "children": children})


class Measures(unittest.TestCase):
    def test_each_kind_of_course_is_told_apart(self):
        plain = {"open_green": False, "two_routes": False, "rise": False, "curved": False, "straight_only": False}
        # (middle pieces, what the measures say that differs from a plain bending course)
        cases = [
            (["Track_Straight", "Track_Straight"], {"straight_only": True}),
            (["Track_Straight", "Track_Right_90", "Track_Straight"], {}),
            (["Track_Wide_Green", "Track_Left_90"], {}),  # two lanes wide is not an open green
            (["Track_Open_Green", "Track_Left_90"], {"open_green": True}),
            (["Track_Fork_Left", "Track_Right_90"], {"two_routes": True}),
            (["Track_Island", "Track_Right_90"], {}),  # one way on and one way off
            (["Track_Plateau", "Track_Right_90"], {"rise": True}),
            (["Track_Ramp_Up", "Track_Left_90"], {}),  # 0.36 m up
            (["Track_Ramp_Up", "Track_Ramp_Up", "Track_Left_90"], {"rise": True}),
            (["Track_Arc_Right_90"], {"curved": True}),
            (["Track_Left_45", "Track_Right_45"], {}),  # 45 degree joints are not curves
            (["Track_U_Turn_Left"], {}),
        ]
        for middles, differs in cases:
            want = dict(plain, **differs)
            self.assertEqual(course(middles).row(), want, middles)

    def test_silhouettes_ignore_where_a_course_lies(self):
        a = course(["Track_Arc_Right_90", "Track_Straight"])
        b = course(["Track_Arc_Right_90", "Track_Straight"], at=(7.3, -4.1))
        self.assertGreater(cv.iou(a.silhouette, b.silhouette), 0.95)

    def test_silhouettes_of_one_shape_at_two_sizes_match(self):
        bend = course(["Track_Straight", "Track_Arc_Right_90", "Track_Straight"])
        cells = {(i, j) for i, j in cv.raster(bend.solids.turf)}
        doubled = {(2 * i + di, 2 * j + dj) for i, j in cells for di in (0, 1) for dj in (0, 1)}
        self.assertGreater(cv.iou(cv.silhouette(cells), cv.silhouette(doubled)), 0.9)
        straight = course(["Track_Straight", "Track_Straight", "Track_Straight"])
        self.assertLess(cv.iou(straight.silhouette, bend.silhouette), 0.6)

    def test_thresholds_name_what_falls_short(self):
        counts = {"open_green": 25, "two_routes": 9, "rise": 15, "curved": 12, "straight_only": 4,
                  "overlap": (0.7, 3, 8)}
        self.assertEqual(cv.failures(counts), ["9 courses two routes, fewer than 10",
                                               "4 courses straight only, more than 3",
                                               "levels 3 and 8 overlap by 70 % seen from above"])
        counts.update(two_routes=10, straight_only=3, overlap=(0.6, 3, 8))
        self.assertEqual(cv.failures(counts), [])


if __name__ == "__main__":
    unittest.main()
