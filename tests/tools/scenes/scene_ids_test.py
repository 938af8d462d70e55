"""Object ids in scene files come from object paths, so an edit stays local: checks of the id rule
over small trees and of a one-wall edit of a made course on the real generator.
Run: python3 tests/tools/scenes/scene_ids_test.py"""
import json
import os
import shutil
import sys
import tempfile
import unittest
from unittest import mock

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "scenes"))
import build_scenes  # noqa: E402
import course_files  # noqa: E402
import scenelib  # noqa: E402
from scenelib import Scene, object_id, object_key  # noqa: E402


def build(tree):
    """A scene from nested (name, [children]) pairs; returns {path with indices: id}."""
    s = Scene()
    ids = {}

    def add(parent, node, prefix, seen):
        name, kids = node
        seen[name] = seen.get(name, -1) + 1
        o = s.obj(name) if parent is None else parent.child(name)
        path = (prefix + "/" if prefix else "") + "%s#%d" % (name, seen[name])
        ids[path] = o.id
        below = {}
        for k in kids:
            add(o, k, path, below)

    top = {}
    for root in tree:
        add(None, root, "", top)
    return ids


class IdRule(unittest.TestCase):
    def test_hash_is_64_bit_fnv1a_halved(self):
        # FNV-1a reference values: the empty string gives the offset basis.
        for key, fnv in [("", 0xCBF29CE484222325), ("a", 0xAF63DC4C8601EC8C), ("foobar", 0x85944171F73967E8)]:
            self.assertEqual(object_id(key), fnv >> 1, key)
        self.assertLess(object_id("Track Enabler#0/Course_7#0/Floor#3"), 1 << 63)

    def test_key_names_each_step_and_its_same_named_predecessors(self):
        self.assertEqual(object_key(None, "Sun", 0), "Sun#0")
        self.assertEqual(object_key("Track Enabler#0/Course_7#0", "Floor", 3), "Track Enabler#0/Course_7#0/Floor#3")
        course = Scene().obj("Course")
        walls = [course.child("Wall") for _ in range(3)]
        hole = course.child("Hole")
        self.assertEqual([w.key for w in walls], ["Course#0/Wall#0", "Course#0/Wall#1", "Course#0/Wall#2"])
        self.assertEqual(hole.key, "Course#0/Hole#0")
        self.assertEqual(hole.data["id"], object_id("Course#0/Hole#0"))
        self.assertEqual(course.child("Hole").ref(), {"object": object_id("Course#0/Hole#1")})

    def test_an_insertion_changes_only_the_ids_it_displaces(self):
        # (tree before, tree after, paths whose id may differ or be new)
        a = ("A", [("Wall", []), ("Wall", []), ("Floor", [("Edge", [])])])
        b = ("B", [("Wall", []), ("Floor", [])])
        cases = [
            ([a, b], [a, ("B", [("Wall", []), ("Wall", []), ("Floor", [])])], {"B#0/Wall#1"}),
            ([a, b], [a, ("B", [("Floor", []), ("Wall", []), ("Floor", [])])], {"B#0/Floor#1"}),
            ([a, b], [("A", [("Floor", [])] + a[1]), b], {"A#0/Floor#1", "A#0/Floor#1/Edge#0"}),
            ([a, b], [("Sun", []), a, b], {"Sun#0"}),
            ([a, b], [a, a, b], {"A#1", "A#1/Wall#0", "A#1/Wall#1", "A#1/Floor#0", "A#1/Floor#0/Edge#0"}),
        ]
        for before, after, changed in cases:
            old = build(before)
            new = build(after)
            moved = {p for p in new if old.get(p) != new[p]}
            self.assertEqual(moved, changed, after)
            self.assertEqual(len(set(new.values())), len(new), after)

    def test_two_paths_with_one_id_stop_the_generator_and_are_named(self):
        s = Scene()
        with mock.patch.object(scenelib, "object_id", lambda key: 42):
            s.obj("Left")
            with self.assertRaisesRegex(ValueError, "'Left#0' and 'Right#0'"):
                s.obj("Right")


def read_lines(path):
    with open(path, encoding="utf-8") as f:
        return f.read().splitlines()


def course_span(lines, number):
    """Line range of course `number`'s object in a course scene file, from its "{" to the next."""
    starts = [i for i, l in enumerate(lines) if l.strip() in ('"name": "Track__%d",' % number, '"name": "Track__%d"' % number)]
    ends = [i for i, l in enumerate(lines) if l.strip().startswith('"name": "Track__%d"' % (number + 1))]
    return starts[0] - 2, ends[0] - 2


def made_copy(tmp):
    """A copy of the made courses and their list, for an edit the real ones must not see."""
    out = os.path.join(tmp, "courses")
    shutil.copytree(course_files.COURSES_DIR, out, ignore=shutil.ignore_patterns("scripts", "*.py", "__pycache__"))
    return out


class OneCourseEdit(unittest.TestCase):
    def test_one_moved_wall_changes_only_that_course(self):
        number = 7
        with tempfile.TemporaryDirectory() as tmp:
            made = made_copy(tmp)
            before, after = os.path.join(tmp, "before"), os.path.join(tmp, "after")
            with mock.patch.object(course_files, "COURSES_DIR", made):
                build_scenes.write_all(before)
                # The editor's file of course 7: its third piece's first wall a little further out.
                path = os.path.join(made, "made", "course_%02d.json" % number)
                with open(path, encoding="utf-8") as f:
                    scene = json.load(f)
                piece = next(c for c in scene["objects"][0]["children"] if c["name"].startswith("3_"))
                wall = next(c for c in piece["children"] if c["name"] == "Wall")
                wall["position"][0] += 0.05
                with open(path, "w", encoding="utf-8") as f:
                    json.dump(scene, f, indent=2)
                build_scenes.write_all(after)
            for sub in ("scenes", "templates"):
                self.assertEqual(sorted(os.listdir(os.path.join(before, sub))), sorted(os.listdir(os.path.join(after, sub))))
                for f in os.listdir(os.path.join(before, sub)):
                    old, new = read_lines(os.path.join(before, sub, f)), read_lines(os.path.join(after, sub, f))
                    if f != "course.json":
                        self.assertEqual(old, new, f)
                        continue
                    (a0, a1), (b0, b1) = course_span(old, number), course_span(new, number)
                    self.assertNotEqual(old[a0:a1], new[b0:b1], "the edit changed nothing")
                    self.assertEqual(old[:a0], new[:b0], "lines before course %d changed" % number)
                    self.assertEqual(old[a1:], new[b1:], "lines after course %d changed" % number)
                    self.assertEqual(sum(1 for x, y in zip(old[a0:a1], new[b0:b1]) if x != y), 1,
                                     "a moved wall is one changed line")


if __name__ == "__main__":
    unittest.main()
