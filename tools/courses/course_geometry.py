"""What a course or kit piece is made of, read from its scene file: every box collider as an
oriented box in the file's world frame, sorted into turf (what a ball rolls on) and walls (what
turns it), with the questions the kit's checks ask of them: how high the turf is at a point and
whether a point lies inside a wall.

Transforms compose as the engine's: position, then rotation (Euler degrees, roll about z first,
then pitch about x, then yaw about y), then scale, parent before child.
"""
import math


def _rot(euler):
    """The 3x3 matrix (rows) of Euler degrees (x pitch, y yaw, z roll): yaw * pitch * roll."""
    x, y, z = (math.radians(a) for a in euler)
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), math.sin(z)
    ry = [[cy, 0, sy], [0, 1, 0], [-sy, 0, cy]]
    rx = [[1, 0, 0], [0, cx, -sx], [0, sx, cx]]
    rz = [[cz, -sz, 0], [sz, cz, 0], [0, 0, 1]]
    return _mul(ry, _mul(rx, rz))


def _mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def _apply(m, v):
    return [sum(m[i][k] * v[k] for k in range(3)) for i in range(3)]


class Frame:
    """An affine map: world = position + rotation * (scale * local)."""

    def __init__(self, position=(0, 0, 0), rotation=None, scale=(1, 1, 1)):
        self.m = rotation or [[1, 0, 0], [0, 1, 0], [0, 0, 1]]
        self.s = list(scale)
        self.p = list(position)

    def child(self, data):
        """The frame of a child object whose file entry is `data`. A non-uniform parent scale
        under a rotated child is not exact here; the kit scales only leaves (and Floor Edge
        children, which hold no collider)."""
        lp = data.get("position", [0, 0, 0])
        lr = _rot(data.get("rotation", [0, 0, 0]))
        ls = data.get("scale", [1, 1, 1])
        p = [self.p[i] + v for i, v in enumerate(_apply(self.m, [self.s[k] * lp[k] for k in range(3)]))]
        return Frame(p, _mul(self.m, lr), [self.s[k] * ls[k] for k in range(3)])

    def point(self, v):
        return [self.p[i] + w for i, w in enumerate(_apply(self.m, [self.s[k] * v[k] for k in range(3)]))]


class Box:
    """An oriented box: centre, three unit axes, half extents along them."""

    def __init__(self, name, frame, center, size):
        self.name = name
        self.c = frame.point(center)
        self.axes = [[frame.m[r][k] for r in range(3)] for k in range(3)]
        self.h = [abs(frame.s[k] * size[k]) / 2 for k in range(3)]

    def local(self, p):
        d = [p[i] - self.c[i] for i in range(3)]
        return [sum(d[i] * a[i] for i in range(3)) for a in self.axes]

    def contains(self, p, margin=0.0):
        return all(abs(v) <= h + margin for v, h in zip(self.local(p), self.h))

    def top_at(self, x, z):
        """The highest point of the box on the vertical line through (x, z), or None."""
        o = self.local([x, 0, z])
        d = [a[1] for a in self.axes]  # the world's up in the box's frame
        lo, hi = -1e9, 1e9
        for k in range(3):
            if abs(d[k]) < 1e-9:
                if abs(o[k]) > self.h[k]:
                    return None
                continue
            t0, t1 = (-self.h[k] - o[k]) / d[k], (self.h[k] - o[k]) / d[k]
            lo, hi = max(lo, min(t0, t1)), min(hi, max(t0, t1))
        return hi if lo <= hi else None

    def corners_xz(self):
        out = []
        for sx in (-1, 1):
            for sz in (-1, 1):
                for sy in (-1, 1):
                    out.append(tuple(self.c[i] + sum(s * h * a[i] for s, h, a in
                                                     zip((sx, sy, sz), self.h, self.axes)) for i in (0, 2)))
        return out


WALL_NAMES = {"Wall", "Roof"}


class Solids:
    """The box colliders under some objects of a scene file, turf and walls apart. Triggers are
    left out; so are obstacles (what stands in a piece's slot) unless `obstacles`."""

    def __init__(self, objects, frame=None, obstacles=False):
        self.turf, self.walls = [], []
        self.holes = []  # the hole tiles' centres: turf with a cup in it
        for o in objects:
            self._walk(o, frame or Frame(), obstacles)

    def _walk(self, o, parent, obstacles):
        f = parent.child(o)
        for c in o.get("components", []):
            fields = c.get("fields", {})
            if c["type"] == "BoxCollider" and not fields.get("is_trigger"):
                box = Box(o["name"], f, fields.get("center", [0, 0, 0]), fields.get("size", [1, 1, 1]))
                (self.walls if o["name"] in WALL_NAMES else self.turf).append(box)
            if c["type"] == "MeshCollider" and fields.get("mesh") == "hole":
                self.holes.append(f.point([0, 0, 0]))
                self.turf.append(Box("Hole", f, [0, -0.1, 0], [1, 0.2, 1]))
        for child in o.get("children", []):
            if obstacles or child["name"] not in OBSTACLE_ROOTS:
                self._walk(child, f, obstacles)

    def turf_top(self, x, z, near=None, reach=0.05):
        """The highest turf top at (x, z), or None; with `near`, only tops within `reach` of it."""
        tops = [t for t in (b.top_at(x, z) for b in self.turf) if t is not None]
        if near is not None:
            tops = [t for t in tops if abs(t - near) <= reach]
        return max(tops) if tops else None

    def wall_at(self, p, margin=0.0):
        return any(b.contains(p, margin) for b in self.walls)


# The obstacle kinds' roots (as Add_Obstacle names its copies), the course elements and the catch
# object under the course, which the checks look past.
OBSTACLE_ROOTS = {"Arc_1", "Arc_2", "AutoDoor", "Box_1", "Box_2", "Box_3", "Box_4", "Box_5", "Box_6", "Box_7",
                  "Box_8", "Hill", "Jumper", "Loop", "Ramp_1", "Roto_1", "Roto_2", "Roto_3", "Portal_Pair",
                  "Water_Feature", "Fall_Detector"}
