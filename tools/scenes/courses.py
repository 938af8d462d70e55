"""Course layouts and the builder that turns them into scene objects.

A course is drawn as a map of 1 m cells, top row farthest (+z): 'S' the tee, 'H' the hole,
'R' the replay trigger's cell, '/' a ramp that climbs one step (RISE) from the cell before it
on the way to the hole to the cell after it, '.' fairway, anything else empty. The builder lays floor slabs
(merged along rows), walls with rounded tops on every edge between fairway and empty (merged
into runs, stretched over outer corners), the hole tile with its cup, the flag, the catch
object below, the start marker facing the first step towards the hole, and the walkthrough
points along the way from tee to hole.

Every course is centred on the origin: only the chosen one is ever active (the others are
removed at level start), and the scenery rings the origin.
"""
import functools
import math
import random
from collections import deque

import course_elements
import course_maps
from scenelib import Scene

CELL = 1.0
BALL_RADIUS = 0.1
FLOOR_THICKNESS = 0.2
WALL_HEIGHT = 0.22
WALL_THICKNESS = 0.08
RISE = 0.18  # one step of height: a 10 degree ramp over one cell

# The catch object under every course. The top of the power bar launches the ball at under 20 m/s,
# which carries it less than 41 m even at the best angle; boosters add a few m/s. The catch spans
# CATCH_REACH each way from the course's centre, past the scenery's 160 m ground.
CATCH_TOP = -FLOOR_THICKNESS
CATCH_THICKNESS = 1.0
CATCH_REACH = 120.0

FLOOR = {"friction": 0.5, "rolling_friction": 0.005, "bounciness": 0.1}
WALL = {"friction": 0.2, "bounciness": 0.6}

def _course_list():
    maps = course_maps.all_maps()
    # Credits grow with the level; a repeat pays half.
    return [("Course_%d" % (i + 1), 100 + 10 * i, (100 + 10 * i) // 2, rows) for i, rows in enumerate(maps)]


MOVING_OBSTACLES = ("door", "bob", "windmill", "blade")


def allowance(rows, obstacles=0):
    """Shots a careful player needs on one course, as measured with the test player: two (the
    approach and the putt), one per straight run of the way from tee to hole (a shot per corner),
    but no more than one per three cells so a zigzag that can be played across does not get a
    shot per step; one per six steps from cell to cell, as long runs take a shot more to cover;
    and three per moving obstacle in the way, which may throw the ball back more than once (pads
    and portals only help)."""
    way = path(parse(rows))
    steps = [(b[0] - a[0], b[1] - a[1]) for a, b in zip(way, way[1:])]
    runs = 1 + sum(1 for a, b in zip(steps, steps[1:]) if a != b)
    return 2 + min(runs, 1 + len(way) // 3) + (len(way) - 1) // 6 + 3 * obstacles


@functools.lru_cache(maxsize=None)
def allowances():
    """The allowance of every level, in level order: each course's own need, but never below a
    floor that rises a shot every seven levels, and never more than one below the level before,
    so the allowance rises with the level and a next level never feels stingy."""
    out = []
    for number, (_, _, _, rows) in enumerate(COURSES, 1):
        cells = parse(rows)
        way = path(cells)
        placed = course_elements.decorate(Scene().obj("Dry Run"), cells, way, number, _element_seed(number))
        need = allowance(rows, sum(1 for kind, _ in placed if kind in MOVING_OBSTACLES))
        floor = 3 + (number - 1) // 7
        out.append(max(need, floor, out[-1] - 1 if out else 0))
    return tuple(out)


def _element_seed(number):
    """The same level always gets the same elements."""
    return random.Random(5000 + number)


def parse(rows):
    """Map rows (top = far) -> {(x, z): char} with z = 0 at the bottom row."""
    cells = {}
    depth = len(rows)
    for r, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch in ".SHR/":
                cells[(x, depth - 1 - r)] = ch
    return cells


def path(cells):
    """Cells from tee to hole, shortest way (4-neighbour)."""
    start = next(c for c, ch in cells.items() if ch == "S")
    goal = next(c for c, ch in cells.items() if ch == "H")
    prev = {start: None}
    todo = deque([start])
    while todo:
        c = todo.popleft()
        if c == goal:
            break
        for dx, dz in ((0, 1), (1, 0), (-1, 0), (0, -1)):
            n = (c[0] + dx, c[1] + dz)
            if n in cells and n not in prev:
                prev[n] = c
                todo.append(n)
    way = []
    c = goal
    while c is not None:
        way.append(c)
        c = prev[c]
    return way[::-1]


def levels(cells, way):
    """Height step of every cell: each ramp on the way raises the cells after it by one; cells
    beside the way (the wide parts) take the level of a neighbouring cell of the way."""
    level = {}
    h = 0
    for c in way:
        if cells[c] == "/":
            level[c] = h
            h += 1
        else:
            level[c] = h
    todo = [c for c in cells if c not in level]
    while todo:
        rest = []
        for c in todo:
            near = [level[n] for n in ((c[0] + 1, c[1]), (c[0] - 1, c[1]), (c[0], c[1] + 1), (c[0], c[1] - 1))
                    if n in level and cells[n] != "/"]
            if near:
                level[c] = near[0]
            else:
                rest.append(c)
        if len(rest) == len(todo):
            raise ValueError("cells not joined to the way: %s" % rest)
        todo = rest
    return level


def floor_runs(cells, level=None):
    """Runs of consecutive flat, non-hole cells of one level along x: (x0, x1, z, level)."""
    level = level or {c: 0 for c in cells}
    runs = []
    for z, h in sorted({(c[1], level[c]) for c in cells}):
        xs = sorted(c[0] for c in cells if c[1] == z and level[c] == h and cells[c] not in "H/")
        runs += [(x0, x1, z, h) for x0, x1 in _spans(xs)]
    return runs


def wall_runs(cells, walled=None):
    """Walls on fairway edges facing empty cells, merged along their line.

    Returns (axis, fixed, a0, a1, extend0, extend1): axis 'x' for walls running along x at
    z = fixed (a north or south edge), 'z' for walls along z at x = fixed. a0..a1 is the span in
    cells, the extends say whether an end turns an outer corner (then it is stretched by one
    wall thickness so the corner closes). `walled` limits the walls to those cells (one level of
    the course); emptiness is always judged against all cells."""
    edges = []
    for (x, z) in (walled if walled is not None else cells):
        for dx, dz in ((0, 1), (0, -1), (1, 0), (-1, 0)):
            if (x + dx, z + dz) not in cells:
                edges.append((x, z, dx, dz))
    runs = []
    # Walls along x: group north/south edges by row and side.
    for side in (1, -1):
        lines = {}
        for x, z, dx, dz in edges:
            if dz == side:
                lines.setdefault(z, []).append(x)
        for z, xs in lines.items():
            for a0, a1 in _spans(sorted(xs)):
                ext0 = (a0 - 1, z) not in cells
                ext1 = (a1 + 1, z) not in cells
                fixed = z + (1 if side == 1 else 0)
                runs.append(("x", fixed, a0, a1, ext0, ext1, side))
    for side in (1, -1):
        lines = {}
        for x, z, dx, dz in edges:
            if dx == side:
                lines.setdefault(x, []).append(z)
        for x, zs in lines.items():
            for a0, a1 in _spans(sorted(zs)):
                ext0 = (x, a0 - 1) not in cells
                ext1 = (x, a1 + 1) not in cells
                fixed = x + (1 if side == 1 else 0)
                runs.append(("z", fixed, a0, a1, ext0, ext1, side))
    return runs


def _spans(values):
    spans = []
    start = prev = None
    for v in values + [None]:
        if start is not None and (v is None or v != prev + 1):
            spans.append((start, prev))
            start = None
        if v is not None and start is None:
            start = v
        prev = v
    return spans


def yaw_towards(a, b):
    """Yaw in degrees from cell a to cell b: 0 faces +z, 90 faces +x."""
    dx, dz = b[0] - a[0], b[1] - a[1]
    return {(0, 1): 0.0, (1, 0): 90.0, (0, -1): 180.0, (-1, 0): 270.0}[(dx, dz)]


def wall(parent, position, yaw, length, pitch=0.0):
    w = parent.child("Wall", position=position, rotation=(pitch, yaw, 0), scale=(1, 1, length))
    w.add("BoxCollider", center=(0, WALL_HEIGHT / 2, 0), size=(WALL_THICKNESS, WALL_HEIGHT, 1), **WALL)
    # "BackColor" in the name: drawn solid, until the occluder fading gives it the see-through
    # shader, which shows the material's alpha.
    w.add("MeshFilter", mesh="wall_segment").add("MeshRenderer", materials=["BackColor_course_wall"])
    return w


def add_walls(root, cells, flat, y):
    """The walls of one level's flat cells, their bases at height `y`."""
    for axis, fixed, a0, a1, ext0, ext1, side in wall_runs(cells, flat):
        start = a0 * CELL - (WALL_THICKNESS if ext0 else 0)
        end = (a1 + 1) * CELL + (WALL_THICKNESS if ext1 else 0)
        mid = (start + end) / 2
        offset = fixed * CELL + side * WALL_THICKNESS / 2
        if axis == "x":
            wall(root, (mid, y, offset), 90, end - start)
        else:
            wall(root, (offset, y, mid), 0, end - start)


def add_ramp(root, cells, c, before, after, h):
    """An inclined slab from the level of `before` up one step to `after`, with its side walls
    inclined alike and a block under it down to the common underside."""
    d = (after[0] - before[0], after[1] - before[1])
    d = (d[0] // 2, d[1] // 2)
    yaw = yaw_towards((0, 0), d)
    theta = math.atan2(RISE, CELL)
    length = math.hypot(CELL, RISE)
    cx, cz = (c[0] + 0.5) * CELL, (c[1] + 0.5) * CELL
    top = (h + 0.5) * RISE
    t = FLOOR_THICKNESS
    centre = (cx + d[0] * t / 2 * math.sin(theta), top - t / 2 * math.cos(theta), cz + d[1] * t / 2 * math.sin(theta))
    pitch = -math.degrees(theta)
    ramp = root.child("Ramp", position=tuple(round(v, 4) for v in centre), rotation=(round(pitch, 3), yaw, 0),
                      scale=(CELL, t, length))
    ramp.add("BoxCollider", **FLOOR)
    ramp.add("MeshFilter", mesh="cube").add("MeshRenderer", materials=["course_floor"])
    depth = t + h * RISE
    support = root.child("Ramp Support", position=(cx, h * RISE - depth / 2, cz), scale=(CELL, depth, CELL))
    support.add("MeshFilter", mesh="cube").add("MeshRenderer", materials=["course_side"])
    side = (d[1], -d[0])  # to the right of the climb
    # A wall tilted with the ramp leans back: its top edge ends WALL_HEIGHT x sin(theta) short of
    # the upper cell's edge, where the upright wall of the upper level begins, and that wedge
    # showed the sky. The upper end is lengthened until the top edge reaches the edge; the added
    # base runs inside the upper wall.
    extra = WALL_HEIGHT * math.tan(theta)
    shift = extra / 2  # along the incline, to keep the lower end where it was
    for s in (1, -1):
        n = (c[0] + side[0] * s, c[1] + side[1] * s)
        if n in cells:
            continue
        off = CELL / 2 + WALL_THICKNESS / 2
        base = (cx + side[0] * s * off + d[0] * shift * math.cos(theta), top + shift * math.sin(theta),
                cz + side[1] * s * off + d[1] * shift * math.cos(theta))
        wall(root, tuple(round(v, 4) for v in base), yaw, round(length + extra, 4), round(pitch, 3))


def build_course(parent, course):
    """Adds the course under `parent` (the course enabler), inactive."""
    name, full, half, rows = course
    cells = parse(rows)
    way = path(cells)
    tee = way[0]
    xs = [c[0] for c in cells]
    zs = [c[1] for c in cells]
    origin_x = -(min(xs) + max(xs) + 1) / 2 * CELL
    origin_z = -(min(zs) + max(zs) + 1) / 2 * CELL
    root = parent.child(name, position=(origin_x, 0, origin_z), active=False)
    root.add("Level_Details", Full_Credits=full, Half_Credits=half)

    def centre(c, y=0.0):
        return ((c[0] + 0.5) * CELL, y, (c[1] + 0.5) * CELL)

    level = levels(cells, way)
    first_slab = None
    for x0, x1, z, h in floor_runs(cells, level):
        n = x1 - x0 + 1
        # Raised parts stand on their slab down to the common underside.
        depth = FLOOR_THICKNESS + h * RISE
        slab = root.child("Floor", position=((x0 + n / 2) * CELL, h * RISE - depth / 2, (z + 0.5) * CELL),
                          scale=(n * CELL, depth, CELL))
        slab.add("BoxCollider", **FLOOR)
        slab.add("MeshFilter", mesh="cube")
        if first_slab is None:
            # The theme carrier: slots 0 and 2 take the theme's textures, every course shares them.
            slab.add("MeshRenderer", materials=["course_floor", "course_trim", "BackColor_course_wall"])
            first_slab = slab
        else:
            slab.add("MeshRenderer", materials=["course_floor"])
        # The slab's sides, below the turf.
        edge = slab.child("Floor Edge", position=(0, -0.001, 0), scale=(1.002, 0.98, 1.002))
        edge.add("MeshFilter", mesh="cube").add("MeshRenderer", materials=["course_side"])

    for i, c in enumerate(way):
        if cells[c] == "/":
            add_ramp(root, cells, c, way[i - 1], way[i + 1], level[c])

    for h in sorted(set(level.values())):
        flat = {c for c in cells if level[c] == h and cells[c] != "/"}
        add_walls(root, cells, flat, h * RISE)

    # Later courses get doors, windmills, blades, bobbing blocks, boosters and portals on their
    # straight runs; the same level always gets the same ones.
    number = int(name.split("_")[1])
    course_elements.decorate(root, cells, way, number, _element_seed(number))

    hole_cell = way[-1]
    base = lambda c: level[c] * RISE
    hole = root.child("Hole", position=centre(hole_cell, base(hole_cell)))
    hole.add("MeshFilter", mesh="hole").add("MeshRenderer", materials=["course_floor", "hole_cup", "hole_rim"])
    hole.add("MeshCollider", mesh="hole", **FLOOR)
    flag = hole.child("Flag")
    flag.add("MeshFilter", mesh="flag").add("MeshRenderer", materials=["flag_pole", "flag_cloth"])
    cup = hole.child("Cup Trigger", position=(0, -0.1, 0))
    cup.add("BoxCollider", is_trigger=True, size=(0.16, 0.08, 0.16))
    cup.add("End_Trigger", Audio_Applause="Audio_Applause")
    hole.add("AudioSource", clip="ball_in_hole", volume=1.0)

    replay_cell = next((c for c, ch in cells.items() if ch == "R"), way[max(0, len(way) - 3)])
    replay = root.child("Replay Trigger", position=centre(replay_cell, base(replay_cell) + 0.3))
    replay.add("BoxCollider", is_trigger=True, size=(CELL, 0.6, CELL))
    replay.add("Start_Replay_Trigger")

    # The catch: wherever the ball leaves the course, it lands on this and is put back. Its top
    # lies just above the scenery's ground, under the slabs' undersides, and it reaches past
    # anything a shot can carry to (CATCH_REACH).
    catch = root.child("Catch", tag="Fall_Detector",
                       position=((min(xs) + max(xs) + 1) / 2 * CELL, CATCH_TOP - CATCH_THICKNESS / 2,
                                 (min(zs) + max(zs) + 1) / 2 * CELL))
    catch.add("BoxCollider", size=(2 * CATCH_REACH, CATCH_THICKNESS, 2 * CATCH_REACH))

    # The ball stands on the marker's point, so it sits one ball radius above the turf.
    start = root.child("startposition", position=centre(tee, base(tee) + BALL_RADIUS),
                       rotation=(0, yaw_towards(way[0], way[1]), 0))
    world = lambda c, y: (origin_x + (c[0] + 0.5) * CELL, y, origin_z + (c[1] + 0.5) * CELL)
    return {
        "root": root,
        "start": world(tee, 0.0),
        "start_yaw": yaw_towards(way[0], way[1]),
        # The flight stops a cell short of the hole, looking at it rather than past it.
        "walk": [world(c, base(c) + 1.4) for c in (way[:-1] if len(way) > 3 else way)],
        "renderer": first_slab,
        "allowance": allowances()[number - 1],
    }


COURSES = _course_list()
