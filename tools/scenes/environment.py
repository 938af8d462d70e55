"""The scenery around the courses: rough ground under every course, hedges, rocks and trees,
placed by a seeded generator so the scene is the same on every build. One copy lives for the
whole run (it carries DontDestroy_OnLOad)."""
import math
import random

from scenelib import Scene
from courses import COURSES, SPACING


def build():
    rnd = random.Random(7)
    s = Scene()
    env = s.obj("Environment")
    env.add("DontDestroy_OnLOad")
    width = SPACING * len(COURSES) + 80
    ground = env.child("Ground", position=(SPACING * (len(COURSES) - 1) / 2, -0.72, 0),
                       scale=(width, 1.0, 120))
    ground.add("MeshFilter", mesh="cube").add("MeshRenderer", materials=["ground_rough"])
    for i in range(len(COURSES)):
        cx = i * SPACING
        for k in range(14):
            # Trees ring each course at 9-16 m; a trunk and a crown from scaled blocks.
            angle = rnd.uniform(0, 6.283)
            dist = rnd.uniform(9, 16)
            x, z = cx + math.cos(angle) * dist, 3 + math.sin(angle) * dist
            h = rnd.uniform(1.6, 2.8)
            tree = env.child("Tree", position=(x, -0.22, z), rotation=(0, rnd.uniform(0, 360), 0))
            trunk = tree.child("Trunk", position=(0, h / 2, 0), scale=(0.22, h, 0.22))
            trunk.add("MeshFilter", mesh="cube").add("MeshRenderer", materials=["tree_trunk"])
            # The ball mesh is a 0.1 m sphere: scaled up it makes a round crown.
            r = rnd.uniform(6, 9)
            crown = tree.child("Crown", position=(0, h + 0.2, 0), scale=(r, r * 0.9, r))
            crown.add("MeshFilter", mesh="ball_1").add("MeshRenderer", materials=["hedge"])
    return s
