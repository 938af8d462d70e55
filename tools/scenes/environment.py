"""The scenery around the courses: rough ground under every course, hedges, rocks and trees,
placed by a seeded generator so the scene is the same on every build. One copy lives for the
whole run (it carries DontDestroy_OnLOad)."""
import math
import random

from scenelib import Scene


def build():
    rnd = random.Random(7)
    s = Scene()
    env = s.obj("Environment")
    env.add("DontDestroy_OnLOad")
    ground = env.child("Ground", position=(0, -0.72, 0), scale=(160, 1.0, 160))
    ground.add("MeshFilter", mesh="cube").add("MeshRenderer", materials=["ground_rough"])
    # Every course is centred on the origin and reaches at most 15 m from it (MAX_REACH in
    # tools/courses/make_scripts.py keeps it so): trees ring it beyond that.
    for _ in range(40):
        angle = rnd.uniform(0, 6.283)
        dist = rnd.uniform(16, 34)
        x, z = math.cos(angle) * dist, math.sin(angle) * dist
        h = rnd.uniform(1.6, 2.8)
        tree = env.child("Tree", position=(x, -0.22, z), rotation=(0, rnd.uniform(0, 360), 0))
        trunk = tree.child("Trunk", position=(0, h / 2, 0), scale=(0.22, h, 0.22))
        trunk.add("MeshFilter", mesh="cube").add("MeshRenderer", materials=["tree_trunk"])
        # The crown mesh is a 0.1 m sphere: scaled up it makes a round crown.
        r = rnd.uniform(6, 9)
        crown = tree.child("Crown", position=(0, h + 0.2, 0), scale=(r, r * 0.9, r))
        crown.add("MeshFilter", mesh="tree_crown").add("MeshRenderer", materials=["hedge"])
    return s
