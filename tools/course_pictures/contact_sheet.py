#!/usr/bin/env python3
"""Rebuilds docs/courses.png, the contact sheet of every course seen from above, and one picture
a level in build/course_pictures/. Builds the picture tool first (configuring build/ when it is
not there), then lets it load each level into the game and draw it with the game's renderer,
offscreen. Run from anywhere: python3 tools/course_pictures/contact_sheet.py [--levels 1-50]
[--tile 256] [--columns 10] [--sheet FILE] [--out DIR]; other options go to the tool as they are
(build/app/minigolf-course-pictures --help)."""
import argparse
import os
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BUILD = os.environ.get("BUILD_DIR", os.path.join(ROOT, "build"))
TARGET = "minigolf-course-pictures"


def build():
    if not os.path.exists(os.path.join(BUILD, "CMakeCache.txt")):
        args = os.environ.get("CMAKE_ARGS", "").split()
        subprocess.run(["cmake", "-S", ROOT, "-B", BUILD, "-G", "Ninja",
                        "-DCMAKE_BUILD_TYPE=" + os.environ.get("BUILD_TYPE", "RelWithDebInfo")] + args,
                       check=True, stdout=subprocess.DEVNULL)
    jobs = str(min(8, os.cpu_count() or 1))
    subprocess.run(["cmake", "--build", BUILD, "--target", TARGET, "-j" + jobs], check=True)


def main(argv):
    # Only the two folders this script chooses are its own; every other option goes to the tool,
    # which refuses one it does not know (after the build, with its own --help).
    parser = argparse.ArgumentParser(description=__doc__, allow_abbrev=False,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--sheet", metavar="FILE", default=os.path.join(ROOT, "docs", "courses.png"))
    parser.add_argument("--out", metavar="DIR", default=os.path.join(BUILD, "course_pictures"))
    ours, rest = parser.parse_known_args(argv)
    build()
    args = rest + ["--sheet", ours.sheet, "--out", ours.out]
    env = dict(os.environ)
    env.setdefault("SDL_VIDEODRIVER", "offscreen")
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    began = time.monotonic()
    code = subprocess.run([os.path.join(BUILD, "app", TARGET)] + args, env=env).returncode
    print("%s took %.1f s" % (TARGET, time.monotonic() - began))
    return code


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
