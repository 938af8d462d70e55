#!/usr/bin/env python3
"""Writes the game's scenes and templates into assets/. Run: python3 tools/scenes/build_scenes.py"""
import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import course_files  # noqa: E402
import course_scene  # noqa: E402
import environment  # noqa: E402
import menu_scene  # noqa: E402
import music  # noqa: E402
import splash_scene  # noqa: E402
import store_scene  # noqa: E402
import track_kit  # noqa: E402
from scenelib import Scene  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets")


def templates():
    hit = Scene()
    hit.obj("Audio_Hit").add("AudioSource", clip="ball_hit", volume=0.9)
    applause = Scene()
    applause.obj("Audio_Applause").add("AudioSource", clip="applause", volume=0.9)
    out = {"Audio_Hit": hit, "Audio_Applause": applause, "Environment": environment.build(),
           "Music_Player": music.player_template()}
    for n in range(1, 8):
        ball = Scene()
        ball.obj("Ball_%d" % n).add("MeshFilter", mesh="ball_%d" % n).add(
            "MeshRenderer", materials=["ball_main", "ball_accent"])
        out["Ball_%d" % n] = ball
    out.update(track_kit.templates())
    # Each course with water has its own second-variant pond, placed at the template's pose.
    for c in course_files.course_list():
        if c.get("water"):
            w = c["water"]
            out[w["template"]] = track_kit.water_only(w["template"], w["position"], w["yaw"])
    return out


def write_all(root, templates_only=False):
    scenes_dir = os.path.join(root, "scenes")
    tpl_dir = os.path.join(root, "templates")
    os.makedirs(scenes_dir, exist_ok=True)
    os.makedirs(tpl_dir, exist_ok=True)
    for name, t in templates().items():
        t.write(os.path.join(tpl_dir, name + ".json"))
    if templates_only:
        return
    course, _ = course_scene.build()
    for scene, name in ((splash_scene.build(), "splash"), (menu_scene.build(), "main_menu"),
                        (store_scene.build(), "store"), (course, "course")):
        # Every scene names itself in the log as it starts, for the analytics.
        scene.obj("Analytics Code").add("AnalyticsCode", SceneType=0)
        scene.write(os.path.join(scenes_dir, name + ".json"))
    build = {"format": "minigolf-build", "version": 1,
             "scenes": ["splash.json", "main_menu.json", "store.json", "course.json"]}
    with open(os.path.join(scenes_dir, "build.json"), "w") as f:
        json.dump(build, f, indent=2)
        f.write("\n")


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0], allow_abbrev=False)
    parser.add_argument("--out", metavar="DIR", default=ROOT,
                        help="write into DIR/scenes and DIR/templates instead (the freshness test "
                             "uses it)")
    parser.add_argument("--templates", action="store_true",
                        help="write the templates alone: the course editor needs the kit before "
                             "the courses it makes can go into the course scene")
    args = parser.parse_args(argv)
    write_all(args.out, args.templates)
    print("wrote scenes and templates into", os.path.normpath(args.out))


if __name__ == "__main__":
    main()
