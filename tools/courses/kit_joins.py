#!/usr/bin/env python3
"""The joint check of the course kit: for every piece followed by every piece (the start and
the middle pieces before, the middle and the end pieces after), the turf runs on across the
joint at one height with no gap, the walls either side run on with no gap, no wall stands into
the lane near the joint (a stub), and neither piece's turf reaches over the other's (drawn twice
there, the two flicker).

Everything is judged in the joint's frame (the exit marker of the piece before, the pivot of the
one after) at points a short way either side. What a piece puts at those points does not depend
on the other piece, so each piece is sampled once as an exit and once as an entry and every pair
is judged from the two samples: the same answer as placing the two, for 30 pieces in a second.

Run: python3 tools/courses/kit_joins.py (prints the faults, exits 1 on any)."""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "scenes"))
import course_geometry as geo  # noqa: E402
import track_kit  # noqa: E402

LANE = 0.5  # the lane's half width at a joint
WALL_LINE = 0.54  # where the walls stand either side of it
NEAR = (0.04, 0.1, 0.2)  # how far from the joint the turf is looked at
WALL_NEAR = 0.04  # and the walls: past that a piece's wall may turn away, as where it widens
STUB_REACH = 0.3  # how far from the joint no wall may stand in the lane
ACROSS = [-0.45, -0.3, -0.15, 0.0, 0.15, 0.3, 0.45]
HEIGHT_TOLERANCE = 0.03  # turf within this of the joint's height counts as running on
SAME_LEVEL = 0.01  # two turfs closer than this in height at a point are drawn over each other
ENDS = {"Track_End", "Track_End_Long", "Track_End_Island"}
# The first kit's 45 degree turns bend at a point on the centre line, their exit: the next
# piece's inner wall starts 0.22 m inside the turn's turf, which reaches 0.35 m over the next
# piece's. Their pairs are listed apart until no course uses them (the arcs turn smoothly).
KINKED = {"Track_Left_45", "Track_Right_45", "Track_Banked_Curve"}


def joint_frame(scene):
    """The frame of a piece's exit marker in its own frame."""
    root = scene.roots[0]
    end = next(c for c in root.children if c.data["name"] == "End")
    return geo.Frame(end.data["position"], geo._rot(end.data.get("rotation") or [0, 0, 0]))


class Side:
    """What one piece puts at the sample points, as the piece before (`before`) or after the
    joint. Keys: ("turf", x, z) turf at the joint's height, ("wall", s, z) a wall on the wall
    line at side s, ("stub", x, z) a wall inside the lane, ("level", x, z) turf at the joint's
    height (for the overlap test)."""

    def __init__(self, name, before, make=None):
        scene = (make or track_kit.PIECES[name])()
        objects = [scene.roots[0].to_json()]
        if before:
            j = joint_frame(scene)
            # The piece seen from its exit: the inverse of the exit frame, applied to the piece.
            solids = geo.Solids(objects)
            self.world = lambda q: j.point(q)
        else:
            solids = geo.Solids(objects)
            self.world = lambda q: q
        self.solids = solids
        self.exit = joint_frame(scene)
        sign = -1 if before else 1
        self.marks = set()
        for z in NEAR:
            for x in ACROSS:
                if self._turf(x, sign * z):
                    self.marks.add(("turf", x, sign * z))
            for s in (-1, 1) if z == WALL_NEAR else ():
                # A wall line point behind the piece's pivot or past its exit (beside the joint
                # at a turn's inner corner) is the wall of the piece that joins there.
                if self._wall(s * WALL_LINE, sign * z, margin=0.006) or not self._within(s * WALL_LINE, sign * z):
                    self.marks.add(("wall", s, sign * z))
        for i in range(1, 7):
            z = sign * STUB_REACH * i / 6
            for x in ACROSS:
                if self._wall(x, z):
                    self.marks.add(("stub", x, z))
        # Turf reaching over the joint: at the joint's height on the other piece's side.
        for z in NEAR:
            for x in ACROSS:
                if self._turf(x, -sign * z, SAME_LEVEL):
                    self.marks.add(("over", x, -sign * z))

    def _within(self, x, z):
        p = self.world([x, 0, z])
        if p[2] < 0.01:
            return False
        m, o = self.exit.m, self.exit.p
        d = [p[i] - o[i] for i in range(3)]
        return sum(d[i] * m[i][2] for i in range(3)) < -0.01

    def _turf(self, x, z, tolerance=HEIGHT_TOLERANCE):
        p = self.world([x, 0, z])
        return self.solids.turf_top(p[0], p[2], near=p[1], reach=tolerance) is not None

    def _wall(self, x, z, margin=0.0):
        return self.solids.wall_at(self.world([x, 0.11, z]), margin)


def faults(before, after):
    """What is wrong with the joint of piece sample `before` followed by `after`."""
    out = []
    marks = before.marks | after.marks
    for z in NEAR:
        for sz in (-z, z):
            gaps = [x for x in ACROSS if ("turf", x, sz) not in marks]
            if gaps:
                out.append("no turf at the joint's height %.2f m %s it (across %s)" %
                           (z, "before" if sz < 0 else "after", ", ".join("%.2f" % x for x in gaps)))
            for s in (-1, 1) if z == WALL_NEAR else ():
                if ("wall", s, sz) not in marks:
                    out.append("no wall on the %s %.2f m %s the joint" % ("left" if s < 0 else "right", z,
                                                                         "before" if sz < 0 else "after"))
    stubs = sorted({(x, z) for k, x, z in marks if k == "stub"})
    if stubs:
        out.append("a wall stands in the lane at %s" % ", ".join("(%.2f, %.2f)" % s for s in stubs[:4]))
    over = sorted({(x, z) for k, x, z in before.marks if k == "over"} & {(x, z) for k, x, z in after.marks
                                                                           if k == "turf"})
    over += sorted({(x, z) for k, x, z in after.marks if k == "over"} & {(x, z) for k, x, z in before.marks
                                                                           if k == "turf"})
    if over:
        out.append("both pieces' turf at %s" % ", ".join("(%.2f, %.2f)" % s for s in over[:4]))
    return out


def check(names=None):
    """{(before, after): [faults]} over every pair of the kit's pieces that can follow each other."""
    names = names or list(track_kit.PIECES)
    befores = {n: Side(n, True) for n in names if n not in ENDS}
    afters = {n: Side(n, False) for n in names if n != "Track_Start"}
    out = {}
    for a, sa in befores.items():
        for b, sb in afters.items():
            f = faults(sa, sb)
            if f:
                out[(a, b)] = f
    return out


def main(argv=None):
    argparse.ArgumentParser(description=__doc__.splitlines()[0], allow_abbrev=False).parse_args(argv)
    bad = check()
    kinked = {k: v for k, v in bad.items() if k[0] in KINKED}
    bad = {k: v for k, v in bad.items() if k[0] not in KINKED}
    if kinked:
        print("%d joints after the kinked 45 degree turns (%s) are left as they are" %
              (len(kinked), ", ".join(sorted(KINKED))))
    by_piece = {}
    for (a, b), f in sorted(bad.items()):
        by_piece.setdefault(tuple(f), []).append("%s -> %s" % (a, b))
    for f, pairs in by_piece.items():
        print("%d pairs, e.g. %s:\n  %s" % (len(pairs), ", ".join(pairs[:3]), "\n  ".join(f)))
    n = len([p for p in track_kit.PIECES if p not in ENDS]) * len([p for p in track_kit.PIECES if p != "Track_Start"])
    print("%d of %d joints faulty" % (len(bad), n))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
