"""Every content tool refuses a command line it does not understand before it writes anything:
an unknown or misspelt flag, or a flag missing its value, exits 2 naming it, and no file under the
tree changes. (build_courses.py once took "--chek" for a rebuild and rewrote the committed
courses; a trailing "--out" raised IndexError.)
Run: python3 tests/tools/command_lines/command_lines_test.py"""
import os
import subprocess
import sys
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))

# Each tool with what it needs beside the flag (the splash scene's file to write).
TOOLS = [
    ("tools/courses/build_courses.py", []),
    ("tools/courses/make_scripts.py", []),
    ("tools/scenes/build_scenes.py", []),
    ("tools/scenes/splash_scene.py", [os.path.join(ROOT, "assets", "scenes", "splash.json")]),
    ("tools/render_assets/make_meshes.py", []),
    ("tools/render_assets/make_textures.py", []),
    ("tools/sprites/make_sprites.py", []),
]

# What the tools write: a refused command line leaves every file here as it was.
WRITTEN = ["assets", "tools/courses", "docs"]


def snapshot():
    seen = {}
    for top in WRITTEN:
        for folder, _, files in os.walk(os.path.join(ROOT, top)):
            for name in files:
                path = os.path.join(folder, name)
                if not os.path.islink(path):
                    st = os.stat(path)
                    seen[path] = (st.st_size, st.st_mtime_ns)
    return seen


def run(tool, *args):
    return subprocess.run([sys.executable, os.path.join(ROOT, tool), *args], cwd=ROOT,
                          capture_output=True, text=True, timeout=60)


class RefusedCommandLines(unittest.TestCase):
    def refused(self, tool, args, says):
        before = snapshot()
        done = run(tool, *args)
        self.assertEqual(done.returncode, 2, "%s %s: %s%s" % (tool, args, done.stdout, done.stderr))
        self.assertIn(says, done.stderr)
        self.assertNotIn("Traceback", done.stderr)
        self.assertEqual(snapshot(), before, "%s %s changed files" % (tool, args))

    def test_a_misspelt_check_rebuilds_nothing(self):
        self.refused("tools/courses/build_courses.py", ["--chek"], "unrecognized arguments: --chek")

    def test_a_flag_cut_short_is_not_taken_for_another(self):
        self.refused("tools/courses/build_courses.py", ["--che"], "unrecognized arguments: --che")

    def test_every_tool_refuses_an_unknown_flag(self):
        for tool, needs in TOOLS:
            with self.subTest(tool):
                self.refused(tool, needs + ["--frobnicate"], "unrecognized arguments: --frobnicate")

    def test_a_trailing_flag_without_its_value_is_refused(self):
        cases = [
            ("tools/courses/build_courses.py", "--editor"),
            ("tools/courses/build_courses.py", "--shots"),
            ("tools/scenes/build_scenes.py", "--out"),
            ("tools/render_assets/make_meshes.py", "--out"),
            ("tools/render_assets/make_textures.py", "--out"),
            ("tools/sprites/make_sprites.py", "--out"),
        ]
        for tool, flag in cases:
            with self.subTest(tool=tool, flag=flag):
                self.refused(tool, [flag], "argument %s: expected one argument" % flag)

    def test_a_sprite_that_does_not_exist_is_named(self):
        self.refused("tools/sprites/make_sprites.py", ["--out", os.devnull, "ui_no_such_sprite"],
                     "no sprite named ui_no_such_sprite")


if __name__ == "__main__":
    unittest.main()
