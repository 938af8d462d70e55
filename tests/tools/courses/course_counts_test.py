"""What the 50 made courses hold, read from the editor's files (tools/courses/made): every kit
piece and every obstacle kind on some course, jump pads and portals on enough of them, the first
five levels teaching one thing each, the rest mixing bends and heights, and no two courses
opening alike. Run: python3 tests/tools/courses/course_counts_test.py"""
import json
import os
import re
import sys
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..")
COURSES = os.path.join(ROOT, "tools", "courses")
TEMPLATES = os.path.join(ROOT, "assets", "templates")
SCENE = os.path.join(ROOT, "assets", "scenes", "course.json")
sys.path.insert(0, COURSES)
import course_plan  # noqa: E402
import kit_layout  # noqa: E402

PIECE = re.compile(r"(\d+)_(Track_\w+)$")


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def walk(o):
    yield o
    for c in o.get("children", []):
        yield from walk(c)


class Course:
    """One made course: its pieces in order and what stands on them."""

    def __init__(self, entry):
        root = load(os.path.join(COURSES, entry["made"]))["objects"][0]
        self.level = entry["level"]
        self.pieces = []
        self.obstacles = []  # kinds, as Add_Obstacle names its copies
        for child in root.get("children", []):
            m = PIECE.match(child["name"])
            if not m:
                continue
            self.pieces.append(m.group(2))
            for o in child.get("children", []):
                if o["name"] in course_plan.OBSTACLES:
                    self.obstacles.append(o["name"])
        comps = [c for o in walk(root) for c in o.get("components", [])]
        types = [c["type"] for c in comps]
        # Both water variants: the course's own pond and the template of the other.
        self.water = [c["fields"] for c in comps if c["type"] == "Water_Solutions"
                      and c.get("fields", {}).get("Child_Water")
                      and os.path.exists(os.path.join(TEMPLATES, c["fields"].get("Water_Only", "") + ".json"))]
        self.portals = types.count("Portal_Script")
        self.jumpers = types.count("Jumper")


def courses():
    return [Course(e) for e in load(os.path.join(COURSES, "courses.json"))["courses"]]


class Counts(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.all = courses()

    def test_fifty_courses_in_level_order(self):
        self.assertEqual([c.level for c in self.all], list(range(1, 51)))

    def test_every_piece_the_scripts_draw_from_is_on_some_course(self):
        # The curved, open and raised pieces are not drawn yet: the editor test KitPiece plays each.
        entries = load(os.path.join(COURSES, "courses.json"))["courses"]
        drawn = {p for e in entries for p in e["track_objs"] + e["ends"]} | {"Track_Start"}
        used = {p for c in self.all for p in c.pieces}
        self.assertEqual(drawn - used, set())
        self.assertLessEqual(drawn, set(kit_layout.EXITS))

    def test_every_obstacle_kind_is_on_some_course(self):
        used = {k for c in self.all for k in c.obstacles}
        self.assertEqual(set(course_plan.OBSTACLES) - used, set())
        self.assertEqual(len(course_plan.OBSTACLES), 18)

    def test_jump_pads_and_portals_on_enough_courses(self):
        # (what, courses that have it, at least)
        cases = [("jump pads", sum(1 for c in self.all if c.jumpers), 3),
                 ("portals", sum(1 for c in self.all if c.portals), 4),
                 ("water, both variants", sum(1 for c in self.all if c.water), 5)]
        for what, have, least in cases:
            self.assertGreaterEqual(have, least, what)

    def test_every_water_has_the_buttons_that_choose_its_variant_in_the_course_scene(self):
        objects = {}
        for top in load(SCENE)["objects"]:
            for o in walk(top):
                objects[o["id"]] = o
        waters = [c["fields"] for o in objects.values() for c in o.get("components", [])
                  if c["type"] == "Water_Solutions"]
        self.assertEqual(len(waters), sum(len(c.water) for c in self.all))
        for fields in waters:
            for n in (1, 2):
                button = objects[fields["Button_Sol_%d" % n]["object"]]
                self.assertEqual(button["name"], "Button_Sol_%d" % n)
                action = next(c["fields"] for c in button["components"] if c["type"] == "Button")
                self.assertEqual(action["operation"], "Set_Solution_%d" % n)
                self.assertEqual(objects[action["target"]["object"]]["name"], "Water_Feature")

    def test_no_two_courses_open_with_the_same_three_pieces(self):
        seen = {}
        for c in self.all:
            opening = tuple(c.pieces[:3])
            self.assertNotIn(opening, seen, "levels %s and %d" % (seen.get(opening), c.level))
            seen[opening] = c.level

    def test_the_first_five_levels_teach_one_thing_each(self):
        flat = {"Track_Start", "Track_Straight", "Track_End", "Track_End_Long"}
        turns = course_plan.CURVES
        # (level, pieces it may hold beyond straights, pieces it must hold, obstacles)
        cases = [(1, set(), set(), 0),
                 (2, {"Track_Right_90"}, {"Track_Right_90"}, 0),
                 (3, {"Track_Ramp_Up"}, {"Track_Ramp_Up"}, 0),
                 (4, {"Track_Hill", "Track_Left_45"}, {"Track_Hill"}, 0),
                 (5, {"Track_Left_90"}, {"Track_Left_90"}, 1)]
        for level, extra, must, obstacles in cases:
            c = self.all[level - 1]
            self.assertLessEqual(set(c.pieces) - flat, extra, level)
            self.assertLessEqual(must, set(c.pieces), level)
            self.assertLessEqual(sum(1 for p in c.pieces if p in turns), 1, level)
            self.assertEqual(len(c.obstacles), obstacles, level)

    def test_from_level_six_every_course_mixes_bends_heights_and_obstacles(self):
        for c in self.all[5:]:
            self.assertTrue(set(c.pieces) & course_plan.CURVES, c.level)
            self.assertTrue(set(c.pieces) & course_plan.HEIGHTS, c.level)
            self.assertTrue(c.obstacles or c.portals, c.level)

    def test_courses_grow_with_the_level(self):
        pieces = [len(c.pieces) for c in self.all]
        stands = [len(c.obstacles) + c.portals for c in self.all]
        for first in range(10, 50, 10):
            for what, values in (("pieces", pieces), ("obstacles", stands)):
                self.assertGreater(sum(values[first:first + 10]), sum(values[first - 10:first]),
                                   "%s, levels %d to %d" % (what, first + 1, first + 10))


if __name__ == "__main__":
    unittest.main()
