#!/usr/bin/env python3
"""Writes the game's scenes and templates into assets/. Run: python3 tools/scenes/build_scenes.py"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import course_scene  # noqa: E402
import environment  # noqa: E402
from scenelib import Scene  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets")


def templates():
    hit = Scene()
    hit.obj("Audio_Hit").add("AudioSource", clip="ball_hit", volume=0.9)
    applause = Scene()
    applause.obj("Audio_Applause").add("AudioSource", clip="applause", volume=0.9)
    out = {"Audio_Hit": hit, "Audio_Applause": applause, "Environment": environment.build()}
    for n in range(1, 8):
        ball = Scene()
        ball.obj("Ball_%d" % n).add("MeshFilter", mesh="ball_%d" % n).add(
            "MeshRenderer", materials=["ball_main", "ball_accent"])
        out["Ball_%d" % n] = ball
    return out


def title_scene(title, subtitle):
    """A camera and a canvas with a title: the menu and store scenes until their own content."""
    from ui import WHITE, label, rect
    s = Scene()
    cam = s.obj("Main Camera", tag="MainCamera", position=(0, 1, -10))
    cam.add("Camera", field_of_view=60)
    cam.add("Sky", top=(0.2, 0.45, 0.8, 1), horizon=(0.7, 0.85, 0.95, 1), bottom=(0.3, 0.55, 0.3, 1))
    ui_cam = s.obj("UI Camera", position=(0, 0, -50))
    ui_cam.add("Camera", orthographic=True, orthographic_size=5)
    canvas = ui_cam.child("Canvas")
    canvas.add("Canvas", reference_resolution=(1280, 720, 0), match_width_or_height=0.5, camera=ui_cam)
    label(canvas, "Title", title, font_size=72, color=WHITE, position=(0, 120), size=(1000, 120))
    label(canvas, "Subtitle", subtitle, font_size=32, color=WHITE, position=(0, 20), size=(1000, 60))
    return s


def main():
    # --out DIR writes into DIR/scenes and DIR/templates instead (the freshness test uses it).
    root = sys.argv[sys.argv.index("--out") + 1] if "--out" in sys.argv else ROOT
    scenes_dir = os.path.join(root, "scenes")
    tpl_dir = os.path.join(root, "templates")
    os.makedirs(scenes_dir, exist_ok=True)
    os.makedirs(tpl_dir, exist_ok=True)
    for name, t in templates().items():
        t.write(os.path.join(tpl_dir, name + ".json"))
    title_scene("Mini Golf", "Main menu").write(os.path.join(scenes_dir, "main_menu.json"))
    title_scene("Store", "Balls and course themes").write(os.path.join(scenes_dir, "store.json"))
    course, _ = course_scene.build()
    course.write(os.path.join(scenes_dir, "course.json"))
    build = {"format": "minigolf-build", "version": 1,
             "scenes": ["splash.json", "main_menu.json", "store.json", "course.json"]}
    with open(os.path.join(scenes_dir, "build.json"), "w") as f:
        json.dump(build, f, indent=2)
        f.write("\n")
    print("wrote scenes and templates into", os.path.normpath(root))


if __name__ == "__main__":
    main()
