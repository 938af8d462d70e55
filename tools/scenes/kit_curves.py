"""The course kit's curved pieces: arcs whose turf and walls follow true circles (90 and 180
degree turns either way) and the hairpin U-turn, a bay the ball banks round off its back wall.

Each is drawn as the kit's other pieces (track_kit.py): pivot at the origin on the centre line
of a one-cell lane running along +z, exit marker "End" where the next piece's pivot goes. An
arc's turf is a run of slabs, each square to the way at the angle it starts from, so no slab
reaches back over the joint before it; its walls are chords a few degrees long. "Way" markers
inside a piece are points a player aims through where the pivots do not see each other.
"""
import math

import courses
import kit_greens
import track_kit as tk

CELL = courses.CELL
HALF = CELL / 2
T = courses.FLOOR_THICKNESS
WT = courses.WALL_THICKNESS
ARC_RADIUS = 1.5  # of the lane's centre line: from the entry a ball just sees past a 90's inner wall
ARC_STEP = 7.5  # degrees of arc each slab and wall chord covers


def on_arc(sign, radius, r, phi):
    """The point at angle phi (degrees, from the entry) and distance r from the centre of a turn
    of `radius` to the right (sign +1) or left (-1), in the piece's frame (x, z)."""
    a = math.radians(phi)
    return sign * (radius - r * math.cos(a)), r * math.sin(a)


def _turf_slab(root, sign, radius, phi, back, front, y, lift):
    """A slab across the lane, square to the way at angle phi, reaching `back` and `front` metres
    along the way from the centre line's point at phi, its top `lift` below y."""
    x, z = on_arc(sign, radius, radius, phi)
    a = math.radians(phi)
    along = (sign * math.sin(a), math.cos(a))
    inner = (sign * math.cos(a), -math.sin(a))
    mid = (front - back) / 2
    # A centimetre under the inner wall closes the sliver a square slab leaves there.
    cx = x + along[0] * mid + inner[0] * 0.005
    cz = z + along[1] * mid + inner[1] * 0.005
    slab = root.child("Floor", position=tk._r((cx, y - lift - T / 2, cz)), rotation=(0, round(sign * phi, 4), 0),
                      scale=tk._r((CELL + 0.01, T, front + back)))
    slab.add("BoxCollider", **courses.FLOOR)
    slab.add("MeshFilter", mesh="cube").add("MeshRenderer", materials=["course_floor"])
    edge = slab.child("Floor Edge", position=(0, -0.001, 0), scale=(1.002, 0.98, 1.0))
    edge.add("MeshFilter", mesh="cube").add("MeshRenderer", materials=["course_side"])


def arc_turf(root, sign, radius, degrees, y=0.0):
    """Slabs covering the lane of a turn. The first starts square to the way on the joint and the
    last ends square on the exit, each as long as the outer edge's step, so neither reaches over
    a joint; between them each slab is square to the middle of its step and long enough to
    cover the outer edge's. Neighbours overlap near the inner edge at one height: a ball resting
    across a step of a millimetre between two slabs never settled. The turf's colour is laid
    out in world space, so the overlap does not show."""
    steps = int(round(degrees / ARC_STEP))
    step = math.radians(degrees / steps)
    ends = (radius + HALF) * math.tan(step)
    outer = (radius + HALF) * math.tan(step / 2) + 0.001
    _turf_slab(root, sign, radius, 0.0, 0.0, ends, y, 0.0)
    for k in range(1, steps - 1):
        _turf_slab(root, sign, radius, (k + 0.5) * degrees / steps, outer, outer, y, 0.0)
    _turf_slab(root, sign, radius, float(degrees), ends, 0.0, y, 0.0)


def arc_wall(root, sign, radius, r, degrees, y=0.0):
    """A wall along the circle of radius r, as chords that overlap at their ends so their outer
    faces close."""
    steps = int(round(degrees / ARC_STEP))
    overlap = WT / 2 * math.tan(math.radians(degrees / steps) / 2)
    for k in range(steps):
        a = on_arc(sign, radius, r, k * degrees / steps)
        b = on_arc(sign, radius, r, (k + 1) * degrees / steps)
        d = math.hypot(b[0] - a[0], b[1] - a[1])
        ux, uz = (b[0] - a[0]) / d, (b[1] - a[1]) / d
        lo = 0.0 if k == 0 else overlap  # the first and last chords end on the joint
        hi = 0.0 if k == steps - 1 else overlap
        tk.wall_between(root, (a[0] - ux * lo, a[1] - uz * lo), (b[0] + ux * hi, b[1] + uz * hi), y)


def arc(name, sign, degrees, radius=ARC_RADIUS):
    ex, ez = on_arc(sign, radius, radius, degrees)
    s, root = tk.piece(name, (ex, 0, ez), sign * degrees if degrees < 180 else 180)
    arc_turf(root, sign, radius, degrees)
    arc_wall(root, sign, radius, radius - HALF - WT / 2, degrees)
    arc_wall(root, sign, radius, radius + HALF + WT / 2, degrees)
    for phi in range(45, degrees, 45):
        x, z = on_arc(sign, radius, radius, phi)
        root.child("Way", position=tk._r((x, 0, z)))
    return s


U_LEG = 2.5  # how far the way runs up before the bay
U_GAP = 0.6  # the divider between the lane up and the lane back
U_BAY = 1.2  # the bay's depth past the divider
U_CUT = 0.5  # its back corners are cut at 45 degrees


def u_turn(name, sign):
    """Up a lane, into a bay whose back wall turns the ball, and back down a lane beside the
    first: the exit, facing back the way the course came, is a lane and the divider across."""
    back = sign * (CELL + U_GAP)  # the centre line of the lane back
    s, root = tk.piece(name, (back, 0, 0), 180)
    lo, hi = min(0, back) - HALF, max(0, back) + HALF  # the bay's sides
    tk.floor(root, -HALF, HALF, 0, U_LEG)
    tk.floor(root, back - HALF, back + HALF, 0, U_LEG)
    # The bay's turf stops at its cut corners: a full slab would show past the walls there.
    tk.floor(root, lo, hi, U_LEG, U_LEG + U_BAY - U_CUT)
    tk.floor(root, lo + U_CUT, hi - U_CUT, U_LEG + U_BAY - U_CUT, U_LEG + U_BAY)
    kit_greens.widen(root, U_LEG + U_BAY, U_LEG + U_BAY - U_CUT, lo + U_CUT, lo, walls=False)
    kit_greens.widen(root, U_LEG + U_BAY, U_LEG + U_BAY - U_CUT, hi - U_CUT, hi, walls=False)
    off = HALF + WT / 2
    # The two outer walls, the divider (a block named as walls are) and the cut bay.
    top = U_LEG + U_BAY + WT / 2
    tk.wall_between(root, (-sign * off, 0), (-sign * off, top - U_CUT))
    tk.wall_between(root, (back + sign * off, 0), (back + sign * off, top - U_CUT))
    middle = sign * (HALF + U_GAP / 2)
    block = root.child("Wall", position=tk._r((middle, courses.WALL_HEIGHT / 2, U_LEG / 2)),
                       scale=tk._r((U_GAP, courses.WALL_HEIGHT, U_LEG)))
    block.add("BoxCollider", **courses.WALL)
    block.add("MeshFilter", mesh="cube").add("MeshRenderer", materials=["BackColor_course_wall"])
    x0, x1 = lo - WT / 2, hi + WT / 2
    tk.wall_between(root, (x0, top - U_CUT), (x0 + U_CUT, top))
    tk.wall_between(root, (x0 + U_CUT, top), (x1 - U_CUT, top))
    tk.wall_between(root, (x1 - U_CUT, top), (x1, top - U_CUT))
    for x in (0, back):
        root.child("Way", position=tk._r((x, 0, U_LEG + U_BAY / 2)))
    return s


PIECES = {
    "Track_Arc_Left_45": lambda: arc("Track_Arc_Left_45", -1, 45),
    "Track_Arc_Right_45": lambda: arc("Track_Arc_Right_45", 1, 45),
    "Track_Arc_Left_90": lambda: arc("Track_Arc_Left_90", -1, 90),
    "Track_Arc_Right_90": lambda: arc("Track_Arc_Right_90", 1, 90),
    "Track_Arc_Left_180": lambda: arc("Track_Arc_Left_180", -1, 180),
    "Track_Arc_Right_180": lambda: arc("Track_Arc_Right_180", 1, 180),
    "Track_U_Turn_Left": lambda: u_turn("Track_U_Turn_Left", -1),
    "Track_U_Turn_Right": lambda: u_turn("Track_U_Turn_Right", 1),
}
