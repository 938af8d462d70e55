"""Builds triangle meshes and writes them in the engine's ".mesh" text format.

Space is the engine's: left-handed, +X right, +Y up, +Z forward. A triangle's front is the side
its vertices run clockwise seen from; tri() takes the outward normal it should face and orders
the corners to match, so generators never have to think about winding.
"""
import math


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def norm(v):
    n = math.sqrt(dot(v, v))
    return (v[0] / n, v[1] / n, v[2] / n) if n > 1e-12 else (0.0, 1.0, 0.0)


class Mesh:
    def __init__(self):
        self.vertices = []  # (position, normal, uv)
        self.submeshes = [[]]  # lists of (a, b, c)

    def new_submesh(self):
        if self.submeshes[-1]:
            self.submeshes.append([])
        return len(self.submeshes) - 1

    def vertex(self, p, n, uv):
        self.vertices.append((tuple(p), norm(n), tuple(uv)))
        return len(self.vertices) - 1

    def tri(self, a, b, c, facing=None):
        """Adds a triangle of vertex indices; `facing` (default: the mean vertex normal) is the
        side it is seen from."""
        pa, pb, pc = (self.vertices[i][0] for i in (a, b, c))
        if facing is None:
            na, nb, nc = (self.vertices[i][1] for i in (a, b, c))
            facing = (na[0] + nb[0] + nc[0], na[1] + nb[1] + nc[1], na[2] + nb[2] + nc[2])
        if dot(cross(sub(pb, pa), sub(pc, pa)), facing) < 0:
            b, c = c, b
        self.submeshes[-1].append((a, b, c))

    def quad(self, corners, normal, uvs=((0, 0), (0, 1), (1, 1), (1, 0))):
        """A flat quad with its own four vertices; corners in order around the edge."""
        idx = [self.vertex(p, normal, uv) for p, uv in zip(corners, uvs)]
        self.tri(idx[0], idx[1], idx[2], normal)
        self.tri(idx[0], idx[2], idx[3], normal)

    def grid(self, rows, cols, point):
        """A smooth surface: point(i, j) -> (position, normal, uv) for i in 0..rows, j in 0..cols."""
        base = len(self.vertices)
        for i in range(rows + 1):
            for j in range(cols + 1):
                p, n, uv = point(i, j)
                self.vertex(p, n, uv)
        for i in range(rows):
            for j in range(cols):
                a = base + i * (cols + 1) + j
                b, c, d = a + 1, a + cols + 2, a + cols + 1
                self.tri(a, b, c)
                self.tri(a, c, d)

    def write(self, path):
        subs = [s for s in self.submeshes if s]
        out = ["minigolf-mesh 1", "vertices %d" % len(self.vertices)]
        for p, n, uv in self.vertices:
            out.append("v " + " ".join(_f(x) for x in (*p, *n, *uv)))
        for s in subs:
            out.append("submesh %d" % len(s))
            out.extend("t %d %d %d" % t for t in s)
        with open(path, "w") as f:
            f.write("\n".join(out) + "\n")


def _f(x):
    s = "%.5f" % x
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s
