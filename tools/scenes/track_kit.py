"""The course kit the authoring tools assemble tracks from: piece templates (one start piece,
the middle pieces, two end pieces with the hole), the 18 obstacle templates named after the
obstacle kinds, the track root, the catch object and the replay trigger.

Every piece is drawn in its own frame: the pivot, where it joins the piece before it, at the
origin on the centre line of a corridor one cell wide, the way running along +z. Its exit
marker "End" (My_Ends entry 0) sits where the next piece's pivot goes, turned the way the next
piece runs. Turf, walls and materials are the courses' own (courses.py), so both colour themes
apply to assembled tracks as to the drawn ones.
"""
import math

import course_elements as el
import courses
from scenelib import Scene

CELL = courses.CELL
HALF = CELL / 2
T = courses.FLOOR_THICKNESS
WT = courses.WALL_THICKNESS
RISE = 0.36  # a ramp's climb over its 2 m: the drawn courses' 10 degrees
DROP = 0.3
WIDE_LANE = 0.6  # the wide green's obstacle spot, right of its middle


def _r(v):
    return tuple(round(x, 4) for x in v)


def floor(root, x0, x1, z0, z1, y=0.0, materials=("course_floor",)):
    """A turf slab over x0..x1, z0..z1 with its top at y."""
    slab = root.child("Floor", position=_r(((x0 + x1) / 2, y - T / 2, (z0 + z1) / 2)),
                      scale=_r((x1 - x0, T, z1 - z0)))
    slab.add("BoxCollider", **courses.FLOOR)
    slab.add("MeshFilter", mesh="cube").add("MeshRenderer", materials=list(materials))
    edge = slab.child("Floor Edge", position=(0, -0.001, 0), scale=(1.002, 0.98, 1.002))
    edge.add("MeshFilter", mesh="cube").add("MeshRenderer", materials=["course_side"])
    return slab


def inclined(root, z0, z1, y0, y1, roll=0.0):
    """A slab from (z0, y0) to (z1, y1) along the centre line, one cell wide."""
    length = math.hypot(z1 - z0, y1 - y0)
    pitch = -math.degrees(math.atan2(y1 - y0, z1 - z0))
    theta = math.radians(-pitch)
    centre = (0, (y0 + y1) / 2 - T / 2 * math.cos(theta), (z0 + z1) / 2 + T / 2 * math.sin(theta))
    slab = root.child("Ramp", position=_r(centre), rotation=_r((pitch, 0, roll)), scale=_r((CELL, T, length)))
    slab.add("BoxCollider", **courses.FLOOR)
    slab.add("MeshFilter", mesh="cube").add("MeshRenderer", materials=["course_floor"])
    return slab


def wall_between(root, a, b, y0=0.0, y1=None):
    """A wall from floor point a to b (x, z); its base climbs from y0 to y1 along it."""
    y1 = y0 if y1 is None else y1
    dx, dz = b[0] - a[0], b[1] - a[1]
    run = math.hypot(dx, dz)
    length = math.hypot(run, y1 - y0)
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = -math.degrees(math.atan2(y1 - y0, run))
    courses.wall(root, _r(((a[0] + b[0]) / 2, (y0 + y1) / 2, (a[1] + b[1]) / 2)), round(yaw, 3),
                 round(length, 4), round(pitch, 3))


def side_walls(root, z0, z1, y0=0.0, y1=None, half=HALF):
    off = half + WT / 2
    for s in (-1, 1):
        wall_between(root, (s * off, z0), (s * off, z1), y0, y1)


def slot(root, spot_z, spot_x=0):
    """Where an obstacle can go: Add_Obstacle_Pos puts the spot 1.5 units behind the slot, so the
    slot stands that far past the spot, on the centre line unless `spot_x` moves it aside."""
    root.child("Obstacle_Slot", position=(spot_x, 0, round(spot_z + 1.5, 4)))


def piece(name, exit_position, exit_yaw=0.0):
    """A piece template's root with its exit marker, path-node holder and kit marker."""
    s = Scene()
    root = s.obj(name)
    end = root.child("End", position=_r(exit_position), rotation=(0, exit_yaw, 0) if exit_yaw else None)
    # Add_Spline_Points gives each copy its path node on its first frame, then leaves.
    root.add("My_Ends", Ends=[end]).add("My_Spline_Node").add("Add_Spline_Points").add("Track_Type")
    return s, root


def start_piece():
    s, root = piece("Track_Start", (0, 0, 2))
    # The theme's carrier on every course: slots 0 and 2 take the theme's textures, and every
    # course's pieces share those materials.
    floor(root, -HALF, HALF, -0.5, 2, materials=("course_floor", "course_trim", "BackColor_course_wall"))
    side_walls(root, -0.5, 2)
    wall_between(root, (-HALF - WT, -0.5 - WT / 2), (HALF + WT, -0.5 - WT / 2))
    # The ball stands on the marker's point, one ball radius above the turf, facing the way.
    root.child("startposition", position=(0, courses.BALL_RADIUS, 0.2))
    return s


def straight():
    s, root = piece("Track_Straight", (0, 0, 2))
    floor(root, -HALF, HALF, 0, 2)
    side_walls(root, 0, 2)
    slot(root, 1.0)
    return s


def turn_90(name, sign):
    """A square cell whose way leaves through its left (sign -1) or right (+1) side."""
    s, root = piece(name, (sign * HALF, 0, HALF), 90 * sign)
    floor(root, -HALF, HALF, 0, CELL)
    off = HALF + WT / 2
    wall_between(root, (-sign * off, 0), (-sign * off, CELL + WT))  # the outer side
    wall_between(root, (-sign * (HALF + WT), CELL + WT / 2), (sign * (HALF + WT), CELL + WT / 2))  # ahead
    slot(root, HALF)
    return s


def turn_45(name, sign, roll=0.0):
    """A cell whose exit turns 45 degrees; a wedge of turf and a wall close the outer corner."""
    s, root = piece(name, (0, 0, CELL), 45 * sign)
    floor(root, -HALF, HALF, 0, CELL)
    if roll:
        inclined(root, 0.02, CELL - 0.02, 0.0, 0.0, roll)
    side_walls(root, 0, CELL)
    # The next piece turns about the exit: the outer corner opens by a wedge.
    a = math.radians(45)
    outer = -sign
    off = HALF + WT / 2
    wedge = root.child("Floor", position=_r((outer * HALF * 0.5, -T / 2, CELL)), rotation=(0, 22.5 * sign, 0),
                       scale=_r((HALF * 1.2, T, HALF * 1.2)))
    wedge.add("BoxCollider", **courses.FLOOR)
    wedge.add("MeshFilter", mesh="cube").add("MeshRenderer", materials=["course_floor"])
    corner = (outer * off * math.cos(a), CELL + off * math.sin(a))  # the next piece's outer wall starts here
    wall_between(root, (outer * off, CELL), corner)
    return s


def ramp(name, rise):
    s, root = piece(name, (0, rise, 2))
    floor(root, -HALF, HALF, 0, 0.3)
    inclined(root, 0.3, 1.7, 0, rise)
    floor(root, -HALF, HALF, 1.7, 2, rise)
    side_walls(root, 0, 0.3)
    side_walls(root, 0.3, 1.7, 0, rise)
    side_walls(root, 1.7, 2, rise)
    return s


def hill():
    s, root = piece("Track_Hill", (0, 0, 3))
    peak = 0.18
    inclined(root, 0, 1.5, 0, peak)
    inclined(root, 1.5, 3, peak, 0)
    side_walls(root, 0, 1.5, 0, peak)
    side_walls(root, 1.5, 3, peak, 0)
    return s


def banked_curve():
    """A 45 degree turn to the right whose turf leans into the turn."""
    return turn_45("Track_Banked_Curve", 1, roll=6.0)


def narrow():
    s, root = piece("Track_Narrow", (0, 0, 2))
    floor(root, -HALF, HALF, 0, 2)
    side_walls(root, 0, 2)
    # Two blocks inside the walls leave a gap of 0.5 m in the middle third: walls, and named so
    # like every other wall of a course (a player's line of sight is judged against walls).
    for x in (-0.375, 0.375):
        el._block(root, "Wall", (x, 0.11, 1.0), (0.25, 0.22, 0.7), "BackColor_course_wall")
    return s


def wide_green():
    """Twice as wide as the way, with its corners cut at 45 degrees where it widens and narrows:
    a ball in either lane rolls on to the exit rather than into a pocket beside it."""
    s, root = piece("Track_Wide_Green", (0, 0, 3))
    w = CELL
    cut = w - HALF
    floor(root, -w, w, 0, 3)
    off = w + WT / 2
    for s_ in (-1, 1):
        wall_between(root, (s_ * (HALF + WT / 2), 0), (s_ * off, cut))
        wall_between(root, (s_ * off, cut), (s_ * off, 3 - cut))
        wall_between(root, (s_ * off, 3 - cut), (s_ * (HALF + WT / 2), 3))
    # On the right-hand lane: what stands there leaves the middle and the left lane open.
    slot(root, 1.5, WIDE_LANE)
    return s


def s_bend():
    """Up a cell, across one to the right, up again: the exit is one cell to the right. Its two
    inner corners are cut at 45 degrees, so a ball that stops by one is turned on by the next
    shot rather than held in a corner it can only be chipped out of."""
    s, root = piece("Track_S_Bend", (CELL, 0, 3))
    off = HALF + WT / 2
    cut = 0.5  # how far each inner corner is cut back along both walls
    floor(root, -HALF, HALF, 0, 2)
    floor(root, HALF, HALF + CELL, 1, 3)
    # Turf under the cut corners, up to the cuts.
    floor(root, HALF - cut, HALF, 2, 2 + cut)
    floor(root, HALF, HALF + cut, 1 - cut, 1)
    wall_between(root, (-off, 0), (-off, 2 + WT))
    wall_between(root, (-HALF - WT, 2 + WT / 2), (HALF - cut, 2 + WT / 2))
    wall_between(root, (HALF - cut, 2 + WT / 2), (CELL - off, 2 + cut))
    wall_between(root, (CELL - off, 2 + cut), (CELL - off, 3))
    wall_between(root, (off, 0), (off, 1 - cut))
    wall_between(root, (off, 1 - cut), (HALF + cut, 1 - WT / 2))
    wall_between(root, (HALF + cut, 1 - WT / 2), (HALF + CELL + WT, 1 - WT / 2))
    wall_between(root, (CELL + off, 1 - WT), (CELL + off, 3))
    return s


def drop():
    s, root = piece("Track_Drop", (0, -DROP, 2))
    floor(root, -HALF, HALF, 0, 1)
    floor(root, -HALF, HALF, 1, 2, -DROP)
    side_walls(root, 0, 1)
    side_walls(root, 1, 2, -DROP)
    slot(root, 0.5)
    return s


def hole(root, hole_z):
    """The hole tile with its cup, flag and trigger, centred on the lane at hole_z: the turf leaves
    its cell free."""
    h = root.child("Hole", position=_r((0, 0, hole_z)))
    h.add("MeshFilter", mesh="hole").add("MeshRenderer", materials=["course_floor", "hole_cup", "hole_rim"])
    h.add("MeshCollider", mesh="hole", **courses.FLOOR)
    h.child("Flag").add("MeshFilter", mesh="flag").add("MeshRenderer", materials=["flag_pole", "flag_cloth"])
    cup = h.child("Cup Trigger", position=(0, -0.1, 0))
    cup.add("BoxCollider", is_trigger=True, size=(0.16, 0.08, 0.16))
    cup.add("End_Trigger", Audio_Applause="Audio_Applause")
    h.add("AudioSource", clip="ball_in_hole", volume=1.0)
    return h


def end_piece(name, length):
    """The last piece: turf up to the hole tile, the hole with its cup, flag and trigger, a wall
    behind it."""
    s, root = piece(name, (0, 0, length))
    hole_z = length - 0.9
    floor(root, -HALF, HALF, 0, hole_z - HALF)
    floor(root, -HALF, HALF, hole_z + HALF, length)
    side_walls(root, 0, length)
    wall_between(root, (-HALF - WT, length + WT / 2), (HALF + WT, length + WT / 2))
    hole(root, hole_z)
    return s


PIECES = {
    "Track_Start": start_piece,
    "Track_Straight": straight,
    "Track_Left_45": lambda: turn_45("Track_Left_45", -1),
    "Track_Right_45": lambda: turn_45("Track_Right_45", 1),
    "Track_Left_90": lambda: turn_90("Track_Left_90", -1),
    "Track_Right_90": lambda: turn_90("Track_Right_90", 1),
    "Track_Ramp_Up": lambda: ramp("Track_Ramp_Up", RISE),
    "Track_Ramp_Down": lambda: ramp("Track_Ramp_Down", -RISE),
    "Track_Hill": hill,
    "Track_Banked_Curve": banked_curve,
    "Track_Narrow": narrow,
    "Track_Wide_Green": wide_green,
    "Track_S_Bend": s_bend,
    "Track_Drop": drop,
    "Track_End": lambda: end_piece("Track_End", 2.0),
    "Track_End_Long": lambda: end_piece("Track_End_Long", 3.0),
}

# The curved, open and raised pieces live in their own modules, drawn with the helpers above.
import kit_curves  # noqa: E402
import kit_greens  # noqa: E402

PIECES.update(kit_curves.PIECES)
PIECES.update(kit_greens.PIECES)
PIECES.update(kit_greens.ENDS)


# --- obstacles: each a root named after its kind, standing on a corridor cell at its origin ---

ORIGIN_CELL = (-0.5, -0.5)  # course_elements' adders centre an element on a cell; this one is 0


def obstacle(name, build):
    s = Scene()
    root = s.obj(name)
    build(root)
    return s


def arc(root, gap):
    el._frame_posts(root)
    el._block(root, "Arc Top", (0, el.POST_HEIGHT + 0.04, 0), (CELL + 0.2, 0.08, 0.12), "obstacle_frame",
              collider=False)
    if gap < CELL:
        w = (CELL - gap) / 2
        for s_ in (-1, 1):
            el._block(root, "Arc Pillar", (s_ * (HALF - w / 2), 0.15, 0), (w, 0.3, 0.12), "BackColor_obstacle_frame")


def box(root, x, z, size, yaw=0.0):
    el._block(root, "Box", _r((x, size[1] / 2 + 0.005, z)), size, "bob_block", rotation=(0, yaw, 0) if yaw else None)


OBSTACLES = {
    "Arc_1": lambda r: arc(r, CELL),
    "Arc_2": lambda r: arc(r, 0.5),
    "AutoDoor": lambda r: el.add_door(r, ORIGIN_CELL, 0, 0.0),
    "Box_1": lambda r: box(r, 0, 0, (0.3, 0.2, 0.3)),
    "Box_2": lambda r: box(r, -0.25, 0, (0.4, 0.2, 0.3)),
    "Box_3": lambda r: box(r, 0.25, 0, (0.4, 0.2, 0.3)),
    "Box_4": lambda r: (box(r, -0.33, 0, (0.25, 0.2, 0.25)), box(r, 0.33, 0, (0.25, 0.2, 0.25))),
    "Box_5": lambda r: el.add_bobbing_block(r, ORIGIN_CELL, 0, 0.0),
    "Box_6": lambda r: box(r, 0, 0, (0.98, 0.04, 0.3)),
    "Box_7": lambda r: (box(r, -0.25, -0.3, (0.4, 0.2, 0.2)), box(r, 0.25, 0.3, (0.4, 0.2, 0.2))),
    "Box_8": lambda r: box(r, 0, 0, (0.3, 0.2, 0.3), 45.0),
    "Hill": lambda r: (inclined(r, -0.4, 0, 0, 0.06), inclined(r, 0, 0.4, 0.06, 0)),
    "Jumper": lambda r: el.add_jumper(r, ORIGIN_CELL, 0, 0.0),
    "Loop": lambda r: el.add_booster(r, ORIGIN_CELL, 0, 0.0),
    "Ramp_1": lambda r: inclined(r, -0.3, 0.3, 0, 0.08),
    "Roto_1": lambda r: el.add_windmill(r, ORIGIN_CELL, 0, 0.0),
    "Roto_2": lambda r: el.add_blade(r, ORIGIN_CELL, 0, 0.0),
    "Roto_3": lambda r: el.add_blade(r, ORIGIN_CELL, 0, 0.0, start_angle=90.0),
}


def track_root():
    s = Scene()
    root = s.obj("Track_Root")
    root.add("My_Track_Objs").add("Level_Details", Full_Credits=100, Half_Credits=50)
    root.add("Track_Data", LD=root).add("Set_Hit_Numbers")
    return s


def fall_detector():
    """The catch object, reaching past anything a shot can carry to. Assign_Fall_Detector puts it
    a unit below the lowest piece's pivot; its top stands 0.8 above that, at the underside of
    the turf (courses.CATCH_TOP) and over the scenery's ground, which would otherwise stop a ball
    that left the course before it reached the catch."""
    s = Scene()
    top = 1.0 + courses.CATCH_TOP
    s.obj("Fall_Detector", tag="Fall_Detector").add(
        "BoxCollider", center=(0, round(top - courses.CATCH_THICKNESS / 2, 4), 0),
        size=(2 * courses.CATCH_REACH, courses.CATCH_THICKNESS, 2 * courses.CATCH_REACH))
    return s


def replay_trigger():
    s = Scene()
    s.obj("Replay_Trigger").add("BoxCollider", is_trigger=True, center=(0, 0.3, 0), size=(CELL, 0.6, CELL)).add(
        "Start_Replay_Trigger")
    return s


def portal_pair():
    """A portal for the wide green, placed at the piece's pivot: the ball goes in on the middle
    of the green's first half and comes out at rest on its second half, facing on."""
    s = Scene()
    root = s.obj("Portal_Pair")
    el.add_portal_pair(root, (-HALF, 0.3), 0, 0.0, (-HALF, 1.9), 0, 0.0)
    return s


WATER_LANE = 0.5  # a pond fills one lane of the wide green: the left for the first variant
POND = (0.8, 1.4)  # its width across the lane and length along it
POND_DROP = 0.03  # the water is let fall this far onto its basin, which stops it where it lands


def pond(parent, x):
    """A basin with Water_Stable_Detector and the water body above it, in the lane at x."""
    basin = parent.child("Basin", position=(x, 0.0025, 1.5), scale=(POND[0], 0.005, POND[1]))
    basin.add("BoxCollider", **courses.FLOOR).add("Water_Stable_Detector")
    water = parent.child("Water", position=(x, round(0.005 + 0.005 + POND_DROP, 4), 1.5),
                         scale=(POND[0], 0.01, POND[1]))
    water.add("BoxCollider", friction=0.3, rolling_friction=0.01, bounciness=0.0)
    water.add("RigidBody", mass=5.0, drag=0.0, angular_drag=0.05)
    water.add("MeshFilter", mesh="cube").add("MeshRenderer", materials=["water"], cast_shadows=False)
    return water


def water_feature():
    """The course water for the wide green, placed at the piece's pivot: the first variant's pond
    on the left lane; Water_Solutions swaps it for the second variant's (a course's own
    Water_Only template, on the right lane) when the player has chosen that."""
    s = Scene()
    root = s.obj("Water_Feature")
    water = pond(root, -WATER_LANE)
    root.add("Water_Solutions", Child_Water=water)
    return s


def water_only(name, position, yaw):
    """The second variant's pond of one course, at its place in the world (Water_Solutions puts
    the template at its own pose): the right lane of the course's wide green."""
    s = Scene()
    root = s.obj(name, position=_r(position), rotation=(0, round(yaw, 3), 0) if yaw else None)
    pond(root, WATER_LANE)
    return s


def cam_path():
    """The source curve Create_Camera_Path copies: the walkthrough's settings and tag, no nodes."""
    import camera_rig
    s = Scene()
    s.obj("Cam_Path", tag="Camera_Path").add(
        "Spline", node_source=camera_rig.NODES_FROM_CHILDREN, interpolation=camera_rig.CATMULL_ROM,
        rotation_mode=camera_rig.ROTATION_TANGENT, up_vector=(0, 1, 0))
    return s


def templates():
    out = {name: make() for name, make in PIECES.items()}
    for name, build in OBSTACLES.items():
        out[name] = obstacle(name, build)
    out["Track_Root"] = track_root()
    out["Fall_Detector"] = fall_detector()
    out["Replay_Trigger"] = replay_trigger()
    out["Cam_Path"] = cam_path()
    out["Portal_Pair"] = portal_pair()
    out["Water_Feature"] = water_feature()
    return out
