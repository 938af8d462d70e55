#!/usr/bin/env python3
"""How varied the built courses are, measured on what the editor made (tools/courses/made): the
turf and walls of each course rasterised from above on a 10 cm grid.

Per course:
- open green: the widest place of the turf, as the half width of the largest disc the walkable
  turf (turf less walls) holds; an open green of three lanes holds one of 1.5 m, the two-lane
  wide green one of 1 m;
- two routes: the walkable turf (narrowed by a ball's radius) surrounds something it cannot
  cross (an island wall, water under a bridge), so the ball can go round it either side;
- height: the highest turf less the lowest;
- curved walls: walls whose direction is off the 45 degree grid the first kit's pieces keep to;
- straight only: every piece keeps the tee's heading and line;
- silhouette: the turf seen from above, centred on its middle and scaled to one size (its root
  mean square radius), on a 40 x 40 grid, so any two can be compared as intersection over union.

Run: python3 tools/courses/course_variety.py [--check]  (a table; --check exits 1 unless the
courses meet the thresholds below)."""
import argparse
import json
import math
import os
import sys
from collections import deque

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import course_geometry as geo  # noqa: E402

CELL = 0.1
BALL = 0.1
OPEN_GREEN = 1.3  # m: the disc half width that marks an open green
RISE = 0.5  # m: a course that rises or falls this much
CURVED = 4  # walls off the 45 degree grid that make a course's walls curved
ROUTE_AREA = 0.2  # m2: the least an island between two routes covers
SIL = 40  # the silhouettes' grid
SIL_REACH = 2.5  # the silhouette grid spans this many root mean square radii either side

# What the fifty courses must show (at least, but for straight-only and overlap: at most).
THRESHOLDS = {"open_green": 25, "two_routes": 10, "rise": 15, "curved": 12, "straight_only": 3,
              "overlap": 0.6}


def raster(boxes, margin=0.0):
    """{(i, j): top} for the grid cells whose centres lie under a box (the highest top)."""
    out = {}
    for b in boxes:
        xs, zs = zip(*b.corners_xz())
        for i in range(int(math.floor((min(xs) - margin) / CELL)), int(math.ceil((max(xs) + margin) / CELL)) + 1):
            for j in range(int(math.floor((min(zs) - margin) / CELL)), int(math.ceil((max(zs) + margin) / CELL)) + 1):
                x, z = (i + 0.5) * CELL, (j + 0.5) * CELL
                if margin:
                    p = b.local([x, b.c[1], z])
                    hit = abs(p[0]) <= b.h[0] + margin and abs(p[2]) <= b.h[2] + margin
                    top = b.c[1] if hit else None
                else:
                    top = b.top_at(x, z)
                if top is not None and top > out.get((i, j), -1e9):
                    out[(i, j)] = top
    return out


def distances(walk):
    """Each walkable cell's distance (m) to the nearest cell that is not: the two-pass chamfer
    transform with steps of 1 and the square root of 2 cells (at most 8 % over the true
    distance)."""
    i0, i1 = min(i for i, _ in walk) - 1, max(i for i, _ in walk) + 1
    j0, j1 = min(j for _, j in walk) - 1, max(j for _, j in walk) + 1
    w = i1 - i0 + 1
    big = 1e9
    d = [0.0 if (i, j) not in walk else big for j in range(j0, j1 + 1) for i in range(i0, i1 + 1)]
    diag = math.sqrt(2)
    rows = j1 - j0 + 1
    for j in range(rows):
        for i in range(w):
            k = j * w + i
            if d[k]:
                best = d[k]
                if i > 0:
                    best = min(best, d[k - 1] + 1)
                if j > 0:
                    best = min(best, d[k - w] + 1)
                    if i > 0:
                        best = min(best, d[k - w - 1] + diag)
                    if i < w - 1:
                        best = min(best, d[k - w + 1] + diag)
                d[k] = best
    for j in range(rows - 1, -1, -1):
        for i in range(w - 1, -1, -1):
            k = j * w + i
            if d[k]:
                best = d[k]
                if i < w - 1:
                    best = min(best, d[k + 1] + 1)
                if j < rows - 1:
                    best = min(best, d[k + w] + 1)
                    if i < w - 1:
                        best = min(best, d[k + w + 1] + diag)
                    if i > 0:
                        best = min(best, d[k + w - 1] + diag)
                d[k] = best
    return {(i, j): d[(j - j0) * w + (i - i0)] * CELL for (i, j) in walk}


def enclosed(walk):
    """Areas (m2) of the regions the walkable cells surround: not walkable, out of reach of the
    grid's border."""
    cells = set(walk)
    i0, i1 = min(i for i, _ in cells) - 1, max(i for i, _ in cells) + 1
    j0, j1 = min(j for _, j in cells) - 1, max(j for _, j in cells) + 1
    seen = set()
    out = []
    for i in range(i0, i1 + 1):
        for j in range(j0, j1 + 1):
            if (i, j) in cells or (i, j) in seen:
                continue
            region, border = 0, False
            q = deque([(i, j)])
            seen.add((i, j))
            while q:
                a, b = q.popleft()
                region += 1
                border = border or a in (i0, i1) or b in (j0, j1)
                for n in ((a + 1, b), (a - 1, b), (a, b + 1), (a, b - 1)):
                    if i0 <= n[0] <= i1 and j0 <= n[1] <= j1 and n not in cells and n not in seen:
                        seen.add(n)
                        q.append(n)
            if not border:
                out.append(region * CELL * CELL)
    return out


def silhouette(cells):
    n = len(cells)
    cx = sum(i for i, _ in cells) / n
    cz = sum(j for _, j in cells) / n
    rms = math.sqrt(sum((i - cx) ** 2 + (j - cz) ** 2 for i, j in cells) / n) or 1.0
    out = set()
    for i, j in cells:
        u = int((i - cx) / rms / SIL_REACH * SIL / 2 + SIL / 2)
        v = int((j - cz) / rms / SIL_REACH * SIL / 2 + SIL / 2)
        if 0 <= u < SIL and 0 <= v < SIL:
            out.add((u, v))
    return out


def iou(a, b):
    return len(a & b) / float(len(a | b) or 1)


def wall_yaw(b):
    """Degrees (0..180) of a wall's long side seen from above."""
    k = max(range(3), key=lambda k: b.h[k] if k != 1 else -1)
    ax = b.axes[k]
    return math.degrees(math.atan2(ax[0], ax[2])) % 180


class Measure:
    def __init__(self, root, level=None):
        self.level = level
        solids = self.solids = geo.Solids([root])
        turf = raster(solids.turf)
        walls = raster(solids.walls, margin=0.03)
        walk = {c for c in turf if c not in walls}
        dist = distances(walk)
        self.green = max(dist.values()) if dist else 0.0
        narrowed = {c for c, d in dist.items() if d > BALL * 0.8}
        self.islands = [a for a in enclosed(narrowed) if a >= ROUTE_AREA] if narrowed else []
        tops = [turf[c] for c in walk]
        self.height = max(tops) - min(tops) if tops else 0.0
        self.curved_walls = sum(1 for b in solids.walls if 1.5 < wall_yaw(b) % 45 < 43.5)
        pieces = [c for c in root.get("children", []) if c["name"][:1].isdigit() and "_Track_" in c["name"]]
        self.straight_only = all(abs(p.get("position", [0, 0, 0])[0]) < 1e-3 and
                                 abs(((p.get("rotation") or [0, 0, 0])[1] + 180) % 360 - 180) < 1e-3 for p in pieces)
        self.silhouette = silhouette(set(turf))

    def row(self):
        return {"open_green": self.green >= OPEN_GREEN, "two_routes": bool(self.islands), "rise": self.height >= RISE,
                "curved": self.curved_walls >= CURVED, "straight_only": self.straight_only}


def load_courses():
    with open(os.path.join(HERE, "courses.json"), encoding="utf-8") as f:
        entries = json.load(f)["courses"]
    out = []
    for e in entries:
        with open(os.path.join(HERE, e["made"]), encoding="utf-8") as f:
            out.append(Measure(json.load(f)["objects"][0], e["level"]))
    return out


def overlaps(measures):
    """(iou, level, level) for every pair, the largest first."""
    out = []
    for a in range(len(measures)):
        for b in range(a + 1, len(measures)):
            out.append((iou(measures[a].silhouette, measures[b].silhouette), measures[a].level, measures[b].level))
    return sorted(out, reverse=True)


def summary(measures):
    counts = {k: sum(1 for m in measures if m.row()[k]) for k in ("open_green", "two_routes", "rise", "curved",
                                                                 "straight_only")}
    counts["overlap"] = overlaps(measures)[0] if len(measures) > 1 else (0.0, None, None)
    return counts


def failures(counts):
    out = []
    for k in ("open_green", "two_routes", "rise", "curved"):
        if counts[k] < THRESHOLDS[k]:
            out.append("%d courses %s, fewer than %d" % (counts[k], k.replace("_", " "), THRESHOLDS[k]))
    if counts["straight_only"] > THRESHOLDS["straight_only"]:
        out.append("%d courses straight only, more than %d" % (counts["straight_only"], THRESHOLDS["straight_only"]))
    o, a, b = counts["overlap"]
    if o > THRESHOLDS["overlap"]:
        out.append("levels %d and %d overlap by %.0f %% seen from above" % (a, b, 100 * o))
    return out


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0], allow_abbrev=False)
    parser.add_argument("--check", action="store_true", help="exit 1 unless the courses meet the thresholds")
    args = parser.parse_args(argv)
    measures = load_courses()
    print("level  green m  routes  height m  curved walls  straight")
    for m in measures:
        print("%5d  %7.2f  %6d  %8.2f  %12d  %8s" % (m.level, m.green, len(m.islands), m.height, m.curved_walls,
                                                      "yes" if m.straight_only else ""))
    counts = summary(measures)
    o, a, b = counts["overlap"]
    print("open greens %d, two routes %d, rise or fall of %.1f m %d, curved walls %d, straight only %d; "
          "most alike from above: levels %s and %s, %.0f %%" % (counts["open_green"], counts["two_routes"], RISE,
                                                               counts["rise"], counts["curved"],
                                                               counts["straight_only"], a, b, 100 * o))
    bad = failures(counts)
    for f in bad:
        print(f)
    return 1 if bad and args.check else 0


if __name__ == "__main__":
    sys.exit(main())
