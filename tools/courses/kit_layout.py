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
for _sign, _side in ((-1, "Left"), (1, "Right")):
    for _deg in (45, 90, 180):
        WAYS["Track_Arc_%s_%d" % (_side, _deg)] = [track_kit.kit_curves.on_arc(_sign, track_kit.kit_curves.ARC_RADIUS,
                                                   track_kit.kit_curves.ARC_RADIUS, a)
                                                   for a in range(0, _deg + 1, 15)]
    _back = _sign * 1.6
    WAYS["Track_U_Turn_%s" % _side] = [(0, 0), (0, 1), (0, 2), (0, 3.1), (_back / 2, 3.1), (_back, 3.1), (_back, 2),
                                       (_back, 1), (_back, 0)]
    WAYS["Track_Fork_%s" % _side] = [(0, 0), (_sign * 0.75, 1.5), (_sign * 0.75, 3), (_sign * 0.75, 4.5), (0, 6)]
HALF_WIDTH = {"Track_Wide_Green": 1.0, "Track_Open_Green": 1.5, "Track_Hill_Green": 1.5, "Track_Bowl": 1.5,
              "Track_Fork_Left": 1.3, "Track_Fork_Right": 1.3, "Track_Island": 2.0, "Track_End_Island": 2.0}
# How the half width runs along the way of a piece that widens in its middle: (fraction of the way,
# half width) points, straight between; its ends are a lane's.
_GREEN = [(0, 0.5), (0.2, 1.5), (0.8, 1.5), (1, 0.5)]
PROFILES = {"Track_Open_Green": _GREEN, "Track_Hill_Green": [(0, 0.5), (1 / 6, 1.5), (5 / 6, 1.5), (1, 0.5)],
            "Track_Bowl": [(0, 0.5), (1 / 6, 1.5), (5 / 6, 1.5), (1, 0.5)],
            "Track_Fork_Left": [(0, 0.5), (0.25, 1.3), (0.75, 1.3), (1, 0.5)],
            "Track_Fork_Right": [(0, 0.5), (0.25, 1.3), (0.75, 1.3), (1, 0.5)],
            "Track_Island": [(0, 0.5), (0.16, 2.0), (0.84, 2.0), (1, 0.5)],
            "Track_End_Island": [(0, 0.5), (0.23, 2.0), (1, 2.0)]}


def _profile(name, t):
    pts = PROFILES[name]
    for (t0, w0), (t1, w1) in zip(pts, pts[1:]):
        if t <= t1:
            return w0 + (w1 - w0) * (t - t0) / ((t1 - t0) or 1)
    return pts[-1][1]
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

    def widths(self):
        """The half width at each point of the way."""
        n = len(_way(self.name))
        if self.name not in PROFILES:
            return [self.half_width()] * n
        return [_profile(self.name, i / float(n - 1)) for i in range(n)]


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
    pts = [list(zip(p.points(), p.widths())) for p in placed]
    for i in range(len(placed)):
        for j in range(i + 2, len(placed)):
            # The pieces two apart share a joining piece; a short one between them (a 45 degree
            # cell) leaves their ends close by right: skip the points next to the joint.
            a = pts[i][1:] if j == i + 2 else pts[i]
            b = pts[j][:-1] if j == i + 2 else pts[j]
            if j == i + 2:
                a, b = a[:-1], b[1:]
            for p, wp in a:
                for q, wq in b:
                    if math.hypot(p[0] - q[0], p[1] - q[1]) < wp + wq + CLEARANCE:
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
