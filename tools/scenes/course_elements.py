"""The active pieces of a course (sliding doors, windmills, blades, bobbing blocks, boosters, jump
pads, portals), from which the course kit (track_kit.py) makes its obstacle templates.

Every adder takes a parent, a cell (x, z) of a 1 m grid, the yaw of the way through that cell
(0 faces +z, 90 faces +x) and the height of the cell's turf, and returns the element's root
object. The pieces are sized for a corridor one cell wide between walls that
stand just outside the cell's edges. Nothing placed here can shut the way for good: doors rise
every few seconds, windmills and blades turn gaps past the ball, bobbing blocks leave room on
both sides, pads and portals are no obstacle at all.
"""
import courses

# The panel of a sliding door: as high as the walls, ends a centimetre short of them.
DOOR_WIDTH = 0.98
DOOR_HEIGHT = 0.22
DOOR_THICKNESS = 0.08
DOOR_LIFT = 0.32  # raised this much the panel clears a ball (0.2 tall) with room to spare
POST_HEIGHT = 0.74

HUB_HEIGHT = 0.5  # the windmill's axle
ARM_LENGTH = 0.46  # of the rotor_cross mesh, which its colliders follow
ARM_WIDTH = 0.07
ARM_DEPTH = 0.05
# The rotor is drawn and collides at this scale, so its arms reach 0.44 from the axle: 6 cm above
# the turf, so no ball rolls under them, but 2.5 cm clear of a ball lying against a wall in the
# plane of the arms (whose near side is 0.466 from the axle). At full length the tips grazed such
# a ball at every pass, and the arms sweep every ball they catch into that corner.
ROTOR_SCALE = 0.955

BLADE_LENGTH = 0.86
BLADE_HEIGHT = 0.1
BLADE_LIFT = 0.02  # gap under the blade, so it never scrapes the turf

BOB_SIZE = (0.46, 0.3, 0.3)  # narrow enough that a ball passes beside it at its lowest
BOB_AMPLITUDE = 0.2

PAD_TRIGGER = (0.9, 0.2, 0.9)
BOOSTER_FORCE = 4.0  # gentler than the engine's 9: the ball's mass can be as low as 0.5
JUMPER_FORCE = 2.0

PORTAL_TRIGGER = (0.96, 0.3, 0.3)
PORTAL_EXIT_AHEAD = 0.3  # the ball comes out this far in front of the exit ring

OBSTACLE = {"friction": 0.2, "bounciness": 0.5}


def _centre(cell, y):
    return ((cell[0] + 0.5) * courses.CELL, round(y, 4), (cell[1] + 0.5) * courses.CELL)


def _block(parent, name, position, scale, material, rotation=None, collider=True):
    o = parent.child(name, position=position, rotation=rotation, scale=scale)
    if collider:
        o.add("BoxCollider", **OBSTACLE)
    o.add("MeshFilter", mesh="cube").add("MeshRenderer", materials=[material])
    return o


def _frame_posts(root, height=POST_HEIGHT):
    """Two posts standing on the walls either side of the corridor."""
    off = courses.CELL / 2 + courses.WALL_THICKNESS / 2
    for side in (-1, 1):
        # See-through while the occluder fading finds one between the camera and the ball.
        _block(root, "Post", (side * off, height / 2, 0), (0.1, height, 0.1), "BackColor_obstacle_frame")


def add_door(parent, cell, yaw, y):
    """A gate across the corridor whose panel rises and drops at random speed and interval."""
    root = parent.child("Sliding_Door", position=_centre(cell, y), rotation=(0, yaw, 0))
    closed = (0, DOOR_HEIGHT / 2 + 0.005, 0)
    opened = (0, closed[1] + DOOR_LIFT, 0)
    panel = _block(root, "Door", closed, (DOOR_WIDTH, DOOR_HEIGHT, DOOR_THICKNESS), "BackColor_door_panel")
    up = root.child("Pos_Up", position=opened)
    down = root.child("Pos_Down", position=closed)
    _frame_posts(root)
    _block(root, "Lintel", (0, POST_HEIGHT + 0.04, 0), (courses.CELL + 0.2, 0.08, 0.12), "obstacle_frame",
           collider=False)
    root.add("Auto_Door", OperationType=0, Door=panel, Pos_Up=up, Pos_Down=down)
    return root


def add_windmill(parent, cell, yaw, y):
    """A four-armed cross turning across the corridor about the way's direction."""
    root = parent.child("Windmill", position=_centre(cell, y), rotation=(0, yaw, 0))
    _frame_posts(root, HUB_HEIGHT + 0.1)
    _block(root, "Axle Beam", (0, HUB_HEIGHT, -0.09), (courses.CELL + 0.2, 0.06, 0.06), "obstacle_frame",
           collider=False)
    rotor = root.child("Rotor", position=(0, HUB_HEIGHT, 0), scale=(ROTOR_SCALE,) * 3)
    rotor.add("MeshFilter", mesh="rotor_cross").add("MeshRenderer", materials=["rotor_arm", "rotor_hub"])
    rotor.add("Rotor", OperationType=0)
    # The arms' shapes: two bars, turning with the rotor.
    for scale in ((2 * ARM_LENGTH, ARM_WIDTH, ARM_DEPTH), (ARM_WIDTH, 2 * ARM_LENGTH, ARM_DEPTH)):
        rotor.child("Rotor Arm", scale=scale).add("BoxCollider", **OBSTACLE)
    return root


def add_blade(parent, cell, yaw, y, start_angle=0.0):
    """A low bar sweeping round a post in the middle of the corridor."""
    root = parent.child("Blade_Spinner", position=_centre(cell, y), rotation=(0, yaw, 0))
    _block(root, "Blade Post", (0, 0.09, 0), (0.06, 0.18, 0.06), "rotor_hub")
    # The mount turns local z upwards, so the blade's spin about its own z is a turn about the
    # vertical, and its angles never pass the pitch of +-90 where Euler angles lose the roll.
    mount = root.child("Blade Mount", position=(0, BLADE_LIFT + BLADE_HEIGHT / 2, 0), rotation=(-90, 0, 0))
    blade = _block(mount, "Blade", (0, 0, 0), (BLADE_LENGTH, 0.06, BLADE_HEIGHT), "blade",
                   rotation=(0, 0, round(start_angle, 2)))
    blade.add("Blade_Rotaion")
    return root


def add_bobbing_block(parent, cell, yaw, y, speed=2.2):
    """A block rising and sinking in the middle of the corridor (`speed` in radians per second)."""
    lowest = y + BOB_SIZE[1] / 2 + 0.01
    pos = _centre(cell, lowest + BOB_AMPLITUDE)
    block = _block(parent, "Bobbing_Block", pos, BOB_SIZE, "bob_block", rotation=(0, yaw, 0))
    block.add("YAnimator", yOffset=BOB_AMPLITUDE, speed=round(speed, 3))
    return block


def _pad(parent, name, cell, yaw, y, mesh, materials):
    pad = parent.child(name, position=_centre(cell, y), rotation=(0, yaw, 0))
    pad.add("BoxCollider", is_trigger=True, center=(0, PAD_TRIGGER[1] / 2, 0), size=PAD_TRIGGER)
    pad.add("MeshFilter", mesh=mesh).add("MeshRenderer", materials=materials, cast_shadows=False)
    return pad


def add_booster(parent, cell, yaw, y, force=BOOSTER_FORCE):
    """A pad that kicks the ball on along `yaw`."""
    return _pad(parent, "Booster", cell, yaw, y, "booster_pad", ["booster_pad", "booster_arrow"]).add(
        "Booster", Force=force)


def add_jumper(parent, cell, yaw, y, force=JUMPER_FORCE):
    """A pad that throws the ball straight up."""
    return _pad(parent, "Jumper", cell, yaw, y, "spring_pad", ["jump_pad", "jump_ring"]).add("Jumper", Force=force)


def add_portal_pair(parent, entry, entry_yaw, entry_y, exit_cell, exit_yaw, exit_y):
    """A ring that catches the ball and one that lets it out, at rest, a little in front of it."""
    out = parent.child("Portal Exit", position=_centre(exit_cell, exit_y), rotation=(0, exit_yaw, 0))
    out.add("MeshFilter", mesh="portal_ring").add("MeshRenderer", materials=["portal_out", "portal_glow_out"])
    point = out.child("Portal Exit Point", position=(0, courses.BALL_RADIUS + 0.02, PORTAL_EXIT_AHEAD))
    portal = parent.child("Portal", position=_centre(entry, entry_y), rotation=(0, entry_yaw, 0))
    portal.add("BoxCollider", is_trigger=True, center=(0, PORTAL_TRIGGER[1] / 2, 0), size=PORTAL_TRIGGER)
    portal.add("MeshFilter", mesh="portal_ring").add("MeshRenderer", materials=["portal_in", "portal_glow_in"])
    portal.add("Portal_Script", Pos=point)
    return portal
