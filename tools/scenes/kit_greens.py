"""The course kit's open and raised pieces: the open green (three lanes wide, with room for an
obstacle inside), the fork whose two routes rejoin, the plateau (up a ramp, off a drop), the
hill and the bowl on an open green, the island green between two bridges (and the end piece
with the hole on an island), and the covered tunnel.

Each is drawn as the kit's other pieces (track_kit.py): pivot at the origin on the centre line
of a one-cell lane running along +z, exit marker "End" where the next piece's pivot goes. Where
a piece widens, its turf meets the lane's at 45 degrees: a slab laid along the cut covers the
corner a square slab would leave bare or push out past the walls. Water here is only drawn: a
ball that goes in falls on to the catch below and is put back, as off any edge.
"""
import math

import courses
import track_kit as tk

CELL = courses.CELL
HALF = CELL / 2
T = courses.FLOOR_THICKNESS
WT = courses.WALL_THICKNESS
OFF = HALF + WT / 2  # a lane's wall line
GREEN_HALF = 1.5  # the open green's half width: three lanes
OPEN_LANE = 0.8  # its obstacle spot, right of the middle: a block there leaves 0.35 m clear of it
WATER_DOWN = 0.12  # drawn water lies this far under the turf


def slab(root, x0, x1, z0, z1, top=0.0, depth=T, name="Floor"):
    """Turf over x0..x1, z0..z1 with its top at `top`, `depth` thick."""
    o = root.child(name, position=tk._r(((x0 + x1) / 2, top - depth / 2, (z0 + z1) / 2)),
                   scale=tk._r((x1 - x0, depth, z1 - z0)))
    o.add("BoxCollider", **courses.FLOOR)
    o.add("MeshFilter", mesh="cube").add("MeshRenderer", materials=["course_floor"])
    edge = o.child("Floor Edge", position=(0, -0.001, 0), scale=(1.002, 0.98, 1.002))
    edge.add("MeshFilter", mesh="cube").add("MeshRenderer", materials=["course_side"])
    return o


def cut(root, a, b, inward, top=0.0):
    """Turf along the cut from a to b (x, z), reaching `inward` metres to its left (seen from a
    to b): it fills the corner between a lane and a wider part. A millimetre low, so where it
    lies under the square slabs they show."""
    dx, dz = b[0] - a[0], b[1] - a[1]
    run = math.hypot(dx, dz)
    ux, uz = dx / run, dz / run
    nx, nz = -uz, ux  # the left of a -> b in a frame where +x is right of +z
    cx = (a[0] + b[0]) / 2 + nx * inward / 2
    cz = (a[1] + b[1]) / 2 + nz * inward / 2
    o = root.child("Floor", position=tk._r((cx, top - T / 2 - 0.001, cz)),
                   rotation=(0, round(math.degrees(math.atan2(dx, dz)), 4), 0), scale=tk._r((inward, T, run)))
    o.add("BoxCollider", **courses.FLOOR)
    o.add("MeshFilter", mesh="cube").add("MeshRenderer", materials=["course_floor"])
    return o


def widen(root, z0, z1, x_lane, x_wide, top=0.0, walls=True):
    """The 45 degree cut on one side where a lane at x_lane (its edge) widens to x_wide between
    z0 and z1 (x_wide beyond x_lane; z1 < z0 narrows back)."""
    side = 1 if x_wide > x_lane else -1
    forward = 1 if z1 > z0 else -1
    # The cut slab reaches towards the lane; "left" of a -> b is -x when running +z.
    a, b = (x_lane, z0), (x_wide, z1)
    inward = 0.75 * abs(x_wide - x_lane)
    if side * forward > 0:
        cut(root, a, b, inward, top)
    else:
        cut(root, b, a, inward, top)
    if walls:
        w = WT / 2 * side
        tk.wall_between(root, (x_lane + w, z0), (x_wide + w, z1), top)


def open_body(root, length, half, lane_to=HALF, walls=True):
    """A green `half` wide each side over z 1..length-1, widening from the lane over the first
    metre and narrowing back over the last; turf along the middle lane end to end."""
    grow = half - lane_to
    slab(root, -HALF, HALF, 0, length)
    slab(root, -half, half, grow, length - grow)
    for side in (-1, 1):
        widen(root, 0, grow, side * HALF, side * half)
        widen(root, length, length - grow, side * HALF, side * half)
        if walls:
            tk.wall_between(root, (side * (half + WT / 2), grow), (side * (half + WT / 2), length - grow))


def open_green():
    s, root = tk.piece("Track_Open_Green", (0, 0, 5))
    open_body(root, 5, GREEN_HALF)
    # On the right-hand lane, as on the wide green: the middle and the left stay open.
    tk.slot(root, 2.5, OPEN_LANE)
    return s


def water(root, x0, x1, z0, z1, y=-WATER_DOWN):
    o = root.child("Pond", position=tk._r(((x0 + x1) / 2, y - 0.005, (z0 + z1) / 2)), scale=tk._r((x1 - x0, 0.01, z1 - z0)))
    o.add("MeshFilter", mesh="cube").add("MeshRenderer", materials=["water"], cast_shadows=False)


FORK_SAFE = 1.5  # the safe lane's centre, this far aside
FORK_BRIDGE = 0.32  # the bridge's width on the straight line


def fork(name, sign):
    """The way splits round an island wall: on the straight line a narrow bridge over water (the
    short way, and a ball off it goes in), aside a walled lane that swings out and back."""
    s, root = tk.piece(name, (0, 0, 6))
    far = sign * (FORK_SAFE + HALF)  # the safe lane's outer edge
    inner = sign * (FORK_SAFE - HALF)  # its inner edge, the island's far side
    # Entry and exit: the lane, and the cuts out to the safe lane's outer edge.
    slab(root, -HALF, HALF, 0, 1.5)
    slab(root, -HALF, HALF, 4.5, 6)
    widen(root, 0, 1.5, sign * HALF, far)
    widen(root, 6, 4.5, sign * HALF, far)
    # The safe lane and the strip before and after the island.
    a, b = min(inner, far), max(inner, far)
    slab(root, a, b, 1.5, 4.5)
    slab(root, min(sign * HALF, inner), max(sign * HALF, inner), 1.5, 1.8)
    slab(root, min(sign * HALF, inner), max(sign * HALF, inner), 4.2, 4.5)
    # The island: a wall block between the bridge's water and the safe lane.
    isl = (min(sign * HALF, inner), max(sign * HALF, inner))
    block = root.child("Wall", position=tk._r(((isl[0] + isl[1]) / 2, courses.WALL_HEIGHT / 2, 3.0)),
                       scale=tk._r((isl[1] - isl[0], courses.WALL_HEIGHT, 2.4)))
    block.add("BoxCollider", **courses.WALL)
    block.add("MeshFilter", mesh="cube").add("MeshRenderer", materials=["BackColor_course_wall"])
    # The short way: turf up to the water, the bridge, turf after.
    slab(root, -HALF, HALF, 1.5, 2.0)
    slab(root, -HALF, HALF, 4.0, 4.5)
    slab(root, -FORK_BRIDGE / 2, FORK_BRIDGE / 2, 2.0, 4.0, name="Bridge")
    water(root, -HALF, HALF, 2.0, 4.0)
    # Walls: the straight side, the cut sides, the safe lane's outer wall.
    tk.wall_between(root, (-sign * OFF, 0), (-sign * OFF, 6))
    tk.wall_between(root, (far + sign * WT / 2, 1.5), (far + sign * WT / 2, 4.5))
    # The safe lane's two mouths: a ball not lined up with the bridge goes round.
    root.child("Way", position=(sign * FORK_SAFE, 0, 1.6))
    root.child("Way", position=(sign * FORK_SAFE, 0, 4.4))
    return s


PLATEAU = 0.5  # the plateau's height
P_RAMP = (0.3, 2.7)  # where the ramp starts and tops out
P_EDGE = 4.2  # where the plateau ends in a drop


def plateau():
    """Up a long ramp on to a plateau, and off its edge back down to the turf."""
    s, root = tk.piece("Track_Plateau", (0, 0, 5.5))
    slab(root, -HALF, HALF, 0, P_RAMP[0])
    tk.inclined(root, P_RAMP[0], P_RAMP[1], 0, PLATEAU)
    slab(root, -HALF, HALF, P_RAMP[1], P_EDGE, PLATEAU, PLATEAU + T)
    slab(root, -HALF, HALF, P_EDGE, 5.5)
    tk.side_walls(root, 0, P_RAMP[0])
    tk.side_walls(root, P_RAMP[0], P_RAMP[1], 0, PLATEAU)
    tk.side_walls(root, P_RAMP[1], P_EDGE, PLATEAU)
    tk.side_walls(root, P_EDGE, 5.5)
    root.child("Way", position=(0, PLATEAU, 3.5))
    return s


def profiled_green(name, height, length=6.0, steps=10):
    """An open green whose middle rises to `height` (a hill) or sinks to it (a bowl, negative) and
    back along a cosine, as a run of slabs; flat turf where it widens and narrows."""
    s, root = tk.piece(name, (0, 0, length))
    half = GREEN_HALF
    grow = half - HALF
    slab(root, -HALF, HALF, 0, grow)
    slab(root, -HALF, HALF, length - grow, length)
    for side in (-1, 1):
        widen(root, 0, grow, side * HALF, side * half)
        widen(root, length, length - grow, side * HALF, side * half)
    z0, z1 = grow, length - grow
    pts = [(z0 + (z1 - z0) * i / steps, height * (1 - math.cos(2 * math.pi * i / steps)) / 2) for i in range(steps + 1)]
    for (za, ya), (zb, yb) in zip(pts, pts[1:]):
        r = tk.inclined(root, za, zb, ya, yb)
        r.data["scale"][0] = round(2 * half, 4)
        for side in (-1, 1):
            tk.wall_between(root, (side * (half + WT / 2), za), (side * (half + WT / 2), zb), ya, yb)
    root.child("Way", position=(0, round(height, 4), length / 2))
    return s


ISLAND = (2.0, 4.0)  # the island's near and far edges along the way
ISLAND_HALF = 1.0
BRIDGE = 0.4


def island_body(root, hole_z=None):
    """Water from z 1 to 5 with the island in it, a bridge on to it and, unless it holds the hole
    (its tile centred at hole_z, where the island's turf leaves room for it), one off it; a low
    wall rings the island but for the bridges."""
    far = ISLAND[1] + 0.3 if hole_z is not None else 5.0
    water(root, -2.0, 2.0, 1.0, far)
    slab(root, -BRIDGE / 2, BRIDGE / 2, 1.0, ISLAND[0], name="Bridge")
    c = 0.4  # the island's corners are cut
    if hole_z is None:
        slab(root, -BRIDGE / 2, BRIDGE / 2, ISLAND[1], 5.0, name="Bridge")
        slab(root, -ISLAND_HALF, ISLAND_HALF, ISLAND[0] + c, ISLAND[1] - c)
        slab(root, -ISLAND_HALF + c, ISLAND_HALF - c, ISLAND[0], ISLAND[1])
    else:
        slab(root, -ISLAND_HALF + c, ISLAND_HALF - c, ISLAND[0], hole_z - HALF)
        slab(root, -ISLAND_HALF + c, ISLAND_HALF - c, hole_z + HALF, ISLAND[1])
        for side in (-1, 1):
            slab(root, min(side * HALF, side * ISLAND_HALF), max(side * HALF, side * ISLAND_HALF), ISLAND[0] + c,
                 ISLAND[1] - c)
    for side in (-1, 1):
        widen(root, ISLAND[0], ISLAND[0] + c, side * (ISLAND_HALF - c), side * ISLAND_HALF, walls=False)
        widen(root, ISLAND[1], ISLAND[1] - c, side * (ISLAND_HALF - c), side * ISLAND_HALF, walls=False)
    o = ISLAND_HALF + WT / 2
    mouth = BRIDGE / 2 + 0.15
    near, far = ISLAND[0] - WT / 2, ISLAND[1] + WT / 2
    ring = [(mouth, near), (o - c, near), (o, near + c), (o, far - c), (o - c, far),
            (mouth if hole_z is None else 0.0, far)]
    for side in (-1, 1):
        for a, b in zip(ring, ring[1:]):
            tk.wall_between(root, (side * a[0], a[1]), (side * b[0], b[1]))


def island():
    """An island green in a pond, a narrow bridge on and one off."""
    s, root = tk.piece("Track_Island", (0, 0, 6))
    slab(root, -HALF, HALF, 0, 1.0)
    slab(root, -HALF, HALF, 5.0, 6.0)
    tk.side_walls(root, 0, 1.0)
    tk.side_walls(root, 5.0, 6.0)
    island_body(root)
    root.child("Way", position=(0, 0, 3.0))
    return s


def island_end():
    """The last piece with the hole on an island: a bridge over the pond is the way on."""
    s, root = tk.piece("Track_End_Island", (0, 0, 4.3))
    slab(root, -HALF, HALF, 0, 1.0)
    tk.side_walls(root, 0, 1.0)
    island_body(root, hole_z=3.0)
    tk.hole(root, 3.0)
    return s


TUNNEL = 3.0
ROOF = 0.32  # the roof's underside over the turf: a ball bouncing in has room


def tunnel():
    """A covered stretch: walls raised to a roof. The raised walls are the courses' wall
    material, which fades while it stands between the camera and the ball; the roof is glass,
    always seen through, so a ball under it is never lost from above."""
    s, root = tk.piece("Track_Tunnel", (0, 0, TUNNEL))
    slab(root, -HALF, HALF, 0, TUNNEL)
    tk.side_walls(root, 0, TUNNEL)
    rise = ROOF - courses.WALL_HEIGHT
    for side in (-1, 1):
        w = root.child("Wall", position=tk._r((side * OFF, courses.WALL_HEIGHT + rise / 2, TUNNEL / 2)),
                       scale=tk._r((WT, rise, TUNNEL)))
        w.add("BoxCollider", **courses.WALL)
        w.add("MeshFilter", mesh="cube").add("MeshRenderer", materials=["BackColor_course_wall"])
    roof = root.child("Roof", position=tk._r((0, ROOF + 0.02, TUNNEL / 2)), scale=tk._r((CELL + 2 * WT, 0.04, TUNNEL)))
    roof.add("BoxCollider", **courses.WALL)
    roof.add("MeshFilter", mesh="cube").add("MeshRenderer", materials=["see_through"], cast_shadows=False)
    return s


PIECES = {
    "Track_Open_Green": open_green,
    "Track_Fork_Left": lambda: fork("Track_Fork_Left", -1),
    "Track_Fork_Right": lambda: fork("Track_Fork_Right", 1),
    "Track_Plateau": plateau,
    "Track_Hill_Green": lambda: profiled_green("Track_Hill_Green", 0.3),
    "Track_Bowl": lambda: profiled_green("Track_Bowl", -0.15),
    "Track_Island": island,
    "Track_Tunnel": tunnel,
}
ENDS = {"Track_End_Island": island_end}
