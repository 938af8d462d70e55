"""Where the kit's pieces go when the assembler chains them: each piece's exit (from the kit's
own templates, so a change to a piece shows here) and the ground it covers, to keep a planned
course from crossing itself or leaving the scenery's clearing."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "scenes"))
import track_kit  # noqa: E402

# The way through each piece in its own frame, as (x, z) points along its middle, and how far
# the turf reaches either side of it. The S-bend steps one cell across between its two halves.
WAYS = {
    "Track_S_Bend": [(0, 0), (0, 0.5), (0, 1.5), (1, 1.5), (1, 2.5), (1, 3)],
}
HALF_WIDTH = {"Track_Wide_Green": 1.0}
CLEARANCE = 0.35  # between the turf of two pieces that do not join: two walls and a gap


def _exit(scene):
    root = scene.roots[0]
    end = next(c for c in root.children if c.data["name"] == "End")
    x, y, z = end.data["position"]
    yaw = (end.data.get("rotation") or [0, 0, 0])[1]
    return x, y, z, yaw


EXITS = {name: _exit(make()) for name, make in track_kit.PIECES.items()}


def _way(name):
    if name in WAYS:
        return WAYS[name]
    x, _, z, _ = EXITS[name]
    n = max(2, int(math.ceil(math.hypot(x, z) / 0.5)) + 1)
    return [(x * i / (n - 1), z * i / (n - 1)) for i in range(n)]


def turn(yaw, x, z):
    """A piece-frame offset turned by the piece's yaw (0 faces +z, 90 faces +x)."""
    a = math.radians(yaw)
    return x * math.cos(a) + z * math.sin(a), -x * math.sin(a) + z * math.cos(a)


class Placed:
    def __init__(self, name, x, y, z, yaw):
        self.name, self.x, self.y, self.z, self.yaw = name, x, y, z, yaw

    def points(self):
        """The way through the piece in world (x, z)."""
        out = []
        for px, pz in _way(self.name):
            dx, dz = turn(self.yaw, px, pz)
            out.append((self.x + dx, self.z + dz))
        return out

    def half_width(self):
        return HALF_WIDTH.get(self.name, 0.5)


def chain(names):
    """Every piece's pose as the assembler places it: the first at the origin facing +z, each
    next one on the exit of the one before."""
    out = []
    x = y = z = yaw = 0.0
    for name in names:
        out.append(Placed(name, x, y, z, yaw))
        ex, ey, ez, eyaw = EXITS[name]
        dx, dz = turn(yaw, ex, ez)
        x, y, z, yaw = x + dx, y + ey, z + dz, (yaw + eyaw) % 360
    return out


def crosses(placed):
    """Whether two pieces that do not join come closer than walls allow."""
    pts = [p.points() for p in placed]
    for i in range(len(placed)):
        for j in range(i + 2, len(placed)):
            reach = placed[i].half_width() + placed[j].half_width() + CLEARANCE
            # The pieces two apart share a joining piece; a short one between them (a 45 degree
            # cell) leaves their ends close by right: skip the points next to the joint.
            a = pts[i][1:] if j == i + 2 else pts[i]
            b = pts[j][:-1] if j == i + 2 else pts[j]
            if j == i + 2:
                a, b = a[:-1], b[1:]
            for p in a:
                for q in b:
                    if math.hypot(p[0] - q[0], p[1] - q[1]) < reach:
                        return True
    return False


def extent(placed):
    """(min_x, max_x, min_z, max_z) of the course's way, turf included."""
    xs, zs = [], []
    for p in placed:
        w = p.half_width()
        for x, z in p.points():
            xs += [x - w, x + w]
            zs += [z - w, z + w]
    return min(xs), max(xs), min(zs), max(zs)


def heights(placed):
    return [p.y for p in placed] + [placed[-1].y + EXITS[placed[-1].name][1]]
