#!/usr/bin/env python3
"""Rebuilds every course: writes the edit scripts from the plan, the kit's templates, runs the
editor on each script (tools/courses/made/course_NN.json), checks each made course holds the
planned pieces, then writes the scenes (the course scene grafts the made courses in) and
docs/courses.md.

Run: python3 tools/courses/build_courses.py [--editor PATH] [--shots FILE]
  --editor  the built minigolf-editor (default build/app/minigolf-editor); words after the
            first are a command that runs it (a cross build's emulator comes first)
  --shots   the course bot's results ("level N: S shots of A" lines, as the CourseBot test
            prints them) for the shot counts in docs/courses.md; without it the counts already
            in docs/courses.md stay.
  --check   changes nothing: exits 1, naming them, unless the committed scripts, course list
            and made courses are what the plan and the editor make now (the test
            content.courses_up_to_date runs this)."""
import argparse
import concurrent.futures
import json
import os
import shlex
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
import courses_doc  # noqa: E402
import make_scripts  # noqa: E402


def run_editor(editor, course, out_dir, data_dir):
    out = os.path.join(out_dir, os.path.basename(course["made"]))
    cmd = shlex.split(editor) + [os.path.join(HERE, "workshop.json"), "--script", os.path.join(HERE, course["script"]),
           "--seed", str(course["seed"]), "--out", out, "--data", os.path.join(data_dir, str(course["level"]))]
    r = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if r.returncode != 0:
        raise SystemExit("course %d: the editor failed (%d):\n%s" % (course["level"], r.returncode, r.stdout))
    check_pieces(course, out)
    return out


def check_pieces(course, path):
    """The made course holds the pieces the plan drew for its seed, in order."""
    with open(path, encoding="utf-8") as f:
        root = json.load(f)["objects"][0]
    made = [c["name"] for c in root.get("children", []) if c["name"][:1].isdigit()]
    wanted = ["%d_%s" % (i + 1, p) for i, p in enumerate(course["pieces"])]
    if made != wanted:
        raise SystemExit("%s: the editor assembled %s, the plan wanted %s" % (path, made, wanted))


def make_all(editor, out_dir):
    with open(os.path.join(HERE, "courses.json"), encoding="utf-8") as f:
        courses = json.load(f)["courses"]
    with tempfile.TemporaryDirectory() as data_dir, concurrent.futures.ThreadPoolExecutor(4) as pool:
        list(pool.map(lambda c: run_editor(editor, c, out_dir, data_dir), courses))
    return courses


def same(a, b):
    with open(a, "rb") as fa, open(b, "rb") as fb:
        return fa.read() == fb.read()


def compare(editor, out_dir):
    """1 (naming each file) unless the committed scripts, course list and made courses are what
    the plan and the editor make now, byte for byte."""
    stale = []
    courses = make_scripts.write(out_dir)
    for rel in ["courses.json"] + [c["script"] for c in courses]:
        if not os.path.exists(os.path.join(HERE, rel)) or not same(os.path.join(out_dir, rel), os.path.join(HERE, rel)):
            stale.append("tools/courses/" + rel)
    if not stale:
        made = os.path.join(out_dir, "made")
        os.makedirs(made)
        for c in make_all(editor, made):
            if not same(os.path.join(out_dir, c["made"]), os.path.join(HERE, c["made"])):
                stale.append("tools/courses/" + c["made"])
        extra = set(os.listdir(os.path.join(HERE, "made"))) - {os.path.basename(c["made"]) for c in courses}
        stale += ["tools/courses/made/%s (no script makes it)" % f for f in sorted(extra)]
    for f in stale:
        print("%s is out of date: run python3 tools/courses/build_courses.py" % f)
    return 1 if stale else 0


def parse_args(argv):
    """The command line; an unknown or misspelt flag, or one missing its value, exits 2 before
    anything is written (a "--chek" must not rebuild what it meant to check)."""
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0], allow_abbrev=False)
    parser.add_argument("--editor", default=os.path.join(ROOT, "build", "app", "minigolf-editor"),
                        help="the built minigolf-editor; words after the first are a command that "
                             "runs it (a cross build's emulator comes first)")
    parser.add_argument("--shots", metavar="FILE",
                        help="the course bot's results for the shot counts in docs/courses.md")
    parser.add_argument("--check", action="store_true",
                        help="change nothing: exit 1, naming them, unless the committed files are "
                             "what the plan and the editor make now")
    return parser.parse_args(argv)


def main(argv=None):
    args = parse_args(argv)
    editor = args.editor
    if args.check:
        with tempfile.TemporaryDirectory() as out_dir:
            sys.exit(compare(editor, out_dir))
    make_scripts.main([])
    # The editor assembles from the kit's templates: write them (and the scenes) first.
    subprocess.run([sys.executable, os.path.join(ROOT, "tools", "scenes", "build_scenes.py"), "--templates"],
                   check=True)
    made = os.path.join(HERE, "made")
    os.makedirs(made, exist_ok=True)
    courses = make_all(editor, made)
    print("made %d courses into %s" % (len(courses), os.path.relpath(made, ROOT)))
    subprocess.run([sys.executable, os.path.join(ROOT, "tools", "scenes", "build_scenes.py")], check=True)
    courses_doc.write(courses, args.shots)


if __name__ == "__main__":
    main()
