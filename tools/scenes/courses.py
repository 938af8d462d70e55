"""Course layouts and the builder that turns them into scene objects.

A course is drawn as a map of 1 m cells, top row farthest (+z): 'S' the tee, 'H' the hole,
'R' the replay trigger's cell, '.' fairway, anything else empty. The builder lays floor slabs
(merged along rows), walls with rounded tops on every edge between fairway and empty (merged
into runs, stretched over outer corners), the hole tile with its cup, the flag, the catch
object below, the start marker facing the first step towards the hole, and the walkthrough
points along the way from tee to hole.

Every course is centred on the origin: only the chosen one is ever active (the others are
removed at level start), and the scenery rings the origin.
"""
from collections import deque

import course_maps

CELL = 1.0
BALL_RADIUS = 0.1
FLOOR_THICKNESS = 0.2
WALL_HEIGHT = 0.22
WALL_THICKNESS = 0.08

FLOOR = {"friction": 0.5, "rolling_friction": 0.005, "bounciness": 0.1}
WALL = {"friction": 0.2, "bounciness": 0.6}

def _course_list():
    maps = course_maps.all_maps()
    # Credits grow with the level; a repeat pays half.
    return [("Course_%d" % (i + 1), 100 + 10 * i, (100 + 10 * i) // 2, rows) for i, rows in enumerate(maps)]


def allowance(rows):
    """Shots for a course: one, plus one per four cells of the way from tee to hole (3 to 9)."""
    way = path(parse(rows))
    return max(3, min(9, 1 + -(-len(way) // 4)))


def parse(rows):
    """Map rows (top = far) -> {(x, z): char} with z = 0 at the bottom row."""
    cells = {}
    depth = len(rows)
    for r, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch in ".SHR":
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


def floor_runs(cells):
    """Runs of consecutive non-hole cells along x: (x0, x1, z) inclusive."""
    runs = []
    for z in sorted({c[1] for c in cells}):
        xs = sorted(c[0] for c in cells if c[1] == z and cells[c] != "H")
        start = prev = None
        for x in xs + [None]:
            if start is not None and (x is None or x != prev + 1):
                runs.append((start, prev, z))
                start = None
            if x is not None and start is None:
                start = x
            prev = x
    return runs


def wall_runs(cells):
    """Walls on fairway edges facing empty cells, merged along their line.

    Returns (axis, fixed, a0, a1, extend0, extend1): axis 'x' for walls running along x at
    z = fixed (a north or south edge), 'z' for walls along z at x = fixed. a0..a1 is the span in
    cells, the extends say whether an end turns an outer corner (then it is stretched by one
    wall thickness so the corner closes)."""
    edges = []
    for (x, z) in cells:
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


def build_course(parent, spec):
    """Adds the course under `parent` (the course enabler), inactive."""
    name, full, half, rows = spec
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

    first_slab = None
    for x0, x1, z in floor_runs(cells):
        n = x1 - x0 + 1
        slab = root.child("Floor", position=((x0 + n / 2) * CELL, -FLOOR_THICKNESS / 2, (z + 0.5) * CELL),
                          scale=(n * CELL, FLOOR_THICKNESS, CELL))
        slab.add("BoxCollider", **FLOOR)
        slab.add("MeshFilter", mesh="cube")
        if first_slab is None:
            # The theme carrier: slots 0 and 2 take the theme's textures, every course shares them.
            slab.add("MeshRenderer", materials=["course_floor", "course_trim", "course_wall"])
            first_slab = slab
        else:
            slab.add("MeshRenderer", materials=["course_floor"])
        # The slab's sides, below the turf.
        edge = slab.child("Floor Edge", position=(0, -0.001, 0), scale=(1.002, 0.98, 1.002))
        edge.add("MeshFilter", mesh="cube").add("MeshRenderer", materials=["course_side"])

    for axis, fixed, a0, a1, ext0, ext1, side in wall_runs(cells):
        start = a0 * CELL - (WALL_THICKNESS if ext0 else 0)
        end = (a1 + 1) * CELL + (WALL_THICKNESS if ext1 else 0)
        length = end - start
        mid = (start + end) / 2
        offset = fixed * CELL + side * WALL_THICKNESS / 2
        if axis == "x":
            pos, yaw = (mid, 0, offset), 90
        else:
            pos, yaw = (offset, 0, mid), 0
        wall = root.child("Wall", position=pos, rotation=(0, yaw, 0), scale=(1, 1, length))
        wall.add("BoxCollider", center=(0, WALL_HEIGHT / 2, 0), size=(WALL_THICKNESS, WALL_HEIGHT, 1), **WALL)
        wall.add("MeshFilter", mesh="wall_segment").add("MeshRenderer", materials=["course_wall"])

    hole_cell = way[-1]
    hole = root.child("Hole", position=centre(hole_cell))
    hole.add("MeshFilter", mesh="hole").add("MeshRenderer", materials=["course_floor", "hole_cup", "hole_rim"])
    hole.add("MeshCollider", mesh="hole", **FLOOR)
    flag = hole.child("Flag")
    flag.add("MeshFilter", mesh="flag").add("MeshRenderer", materials=["flag_pole", "flag_cloth"])
    cup = hole.child("Cup Trigger", position=(0, -0.1, 0))
    cup.add("BoxCollider", is_trigger=True, size=(0.16, 0.08, 0.16))
    cup.add("End_Trigger", Audio_Applause="Audio_Applause")
    hole.add("AudioSource", clip="ball_in_hole", volume=1.0)

    replay_cell = next((c for c, ch in cells.items() if ch == "R"), way[max(0, len(way) - 3)])
    replay = root.child("Replay Trigger", position=centre(replay_cell, 0.3))
    replay.add("BoxCollider", is_trigger=True, size=(CELL, 0.6, CELL))
    replay.add("Start_Replay_Trigger")

    catch = root.child("Catch", tag="Fall_Detector",
                       position=((min(xs) + max(xs) + 1) / 2 * CELL, -0.45, (min(zs) + max(zs) + 1) / 2 * CELL))
    catch.add("BoxCollider", size=((max(xs) - min(xs) + 13) * CELL, 0.5, (max(zs) - min(zs) + 13) * CELL))

    # The ball stands on the marker's point, so it sits one ball radius above the turf.
    start = root.child("startposition", position=centre(tee, BALL_RADIUS),
                       rotation=(0, yaw_towards(way[0], way[1]), 0))
    world = lambda c, y: (origin_x + (c[0] + 0.5) * CELL, y, origin_z + (c[1] + 0.5) * CELL)
    return {
        "root": root,
        "start": world(tee, 0.0),
        "start_yaw": yaw_towards(way[0], way[1]),
        "walk": [world(c, 1.4) for c in way],
        "renderer": first_slab,
    }


COURSES = _course_list()
