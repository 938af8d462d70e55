"""The cameras' part of the course scene: each course's walkthrough curve, the walkthrough rig
with its canvas and speed button, the play camera's resting pose marker under the aim pivot,
and the intro transition on the "Cam_UI" object.

The curve is a Spline whose control nodes are the children carrying a SplineNode, taken in
order of their names (0000, 0001, ...). The rig's SplineFollower is handed the selected course's
curve at level start (Enable_Track); Check_Cam_Path starts the flight, watches it and ends it;
Walkthrough_Speed_Controller sets the level's speed and cycles it from the speed button.

The occluder fading volume rides on the aim pivot beside the marker: a slim box from the resting
camera to the ball's centre, so whatever scenery the camera would see the ball through (the wall
the ball leans against included) turns see-through, and the walls beside the ball stay solid.
"""
import math

from ui import WHITE, button, canvas as make_canvas, rect

# Engine values stored in scene files (engine/spline/spline.h, engine/math/wrap_mode.h).
NODES_FROM_CHILDREN = 0
CATMULL_ROM = 0
ROTATION_TANGENT = 2
WRAP_CLAMP = 1

# The speed button's three pictures: normal, double, half.
SPEED_SPRITES = ("ui_speed_normal", "ui_speed_double", "ui_speed_half")

# Where the play camera rests under the aim pivot: behind and above the ball, looking down.
REST_POSITION = (0, 1.3, -2.6)
REST_ROTATION = (20, 0, 0)

# Width and height of the occluder fading volume: under the ball's diameter (0.2 m), so a wall
# touching the ball's side stays out of it and solid.
OCCLUDER_WIDTH = 0.16
# Alpha of "trans" materials while they are in the way.
OCCLUDER_TRANSPARENCY = 0.3


def node_name(i):
    """Control node names sort in node order for up to 10,000 nodes: 0000, 0001, ..."""
    return "%04d" % i


def round_corners(points, cut=1.0):
    """A flight path through `points` without the sharp turns of a cell-by-cell way.

    Drops repeated points and points that lie on a straight line between their neighbours, and
    replaces every remaining corner by two points `cut` before and after it (at most a third of
    either leg, so neighbouring corners never share a point), so the curve rounds the corner
    inside the fairway instead of swinging out past it."""
    pts = []
    for p in points:
        p = tuple(float(v) for v in p)
        if not pts or _dist(pts[-1], p) > 1e-6:
            pts.append(p)
    kept = [pts[0]] if pts else []
    for i in range(1, len(pts) - 1):
        a, b, c = kept[-1], pts[i], pts[i + 1]
        if not _collinear(a, b, c):
            kept.append(b)
    if len(pts) > 1:
        kept.append(pts[-1])
    if len(kept) < 3:
        return kept
    out = [kept[0]]
    for i in range(1, len(kept) - 1):
        a, b, c = kept[i - 1], kept[i], kept[i + 1]
        before = min(cut, _dist(a, b) / 3)
        after = min(cut, _dist(b, c) / 3)
        out.append(_towards(b, a, before))
        out.append(_towards(b, c, after))
    out.append(kept[-1])
    return out


def add_course_path(course_root, points, root_position=None, corner_cut=1.0):
    """Adds the course's walkthrough curve "Walkthrough_Path" (tagged "Camera_Path") under
    `course_root` and returns the curve object; hand it to Track_Data.S.

    `points` are world positions from tee to hole at the camera's height. The nodes are stored
    relative to the course root, whose world position is `root_position` (by default its own
    position, which is right while its parent sits unturned at the world origin). Pass
    corner_cut=0 to keep the points as given."""
    if "rotation" in course_root.data or "scale" in course_root.data:
        raise ValueError("%s: add_course_path needs a course root without rotation or scale"
                         % course_root.data["name"])
    origin = root_position if root_position is not None else course_root.data.get("position", (0, 0, 0))
    way = round_corners(points, corner_cut) if corner_cut > 0 else [tuple(p) for p in points]
    if len(way) < 2:
        raise ValueError("%s: a walkthrough needs two points or more" % course_root.data["name"])
    curve = course_root.child("Walkthrough_Path", tag="Camera_Path")
    for i, p in enumerate(way):
        local = tuple(round(p[k] - origin[k], 4) for k in range(3))
        curve.child(node_name(i), position=local).add("SplineNode")
    curve.add("Spline", node_source=NODES_FROM_CHILDREN, interpolation=CATMULL_ROM,
              rotation_mode=ROTATION_TANGENT, up_vector=(0, 1, 0))
    return curve


def add_cam_target(pivot, position=REST_POSITION, rotation=REST_ROTATION):
    """Adds the play camera's resting pose marker, tagged "Cam_Target", under the aim pivot."""
    return pivot.child("Cam_Target", tag="Cam_Target", position=position, rotation=rotation)


def add_occluder_volume(pivot, camera=REST_POSITION, width=OCCLUDER_WIDTH):
    """Adds the occluder fading volume under the aim pivot: a trigger box reaching from `camera`
    (the resting camera, relative to the pivot) to the pivot's origin, the ball's centre.
    Returns the object; Camera_Animation.BPr refers to it."""
    x, y, z = camera
    length = math.sqrt(x * x + y * y + z * z)
    if length < 1e-6:
        raise ValueError("the occluder fading volume needs the camera away from the ball")
    # The box's forward axis runs from the camera down to the ball.
    pitch = math.degrees(math.atan2(y, math.hypot(x, z)))
    yaw = math.degrees(math.atan2(-x, -z)) % 360
    volume = pivot.child("Occluder Volume", position=tuple(round(v / 2, 4) for v in camera),
                         rotation=(round(pitch, 3), round(yaw, 3), 0))
    volume.add("BoxCollider", is_trigger=True, size=(width, width, round(length, 4)))
    volume.add("Blocking_Prevention", Transparency=OCCLUDER_TRANSPARENCY, mat_trans="see_through",
               mat_opeq="solid")
    return volume


def add_walkthrough_rig(scene, cam_ui, sprites=SPEED_SPRITES):
    """Adds the walkthrough rig (a root object) and its canvas under `cam_ui`; returns the rig.

    Enable_Track's SA refers to the rig (its SplineFollower). The speed button starts with the
    normal picture; Walkthrough_Speed_Controller sets it 0.5 s into the level."""
    rig = scene.obj("Walkthrough_Rig")
    canvas = cam_ui.child("Walkthrough_Canvas")
    # Above the in-game canvas, whose panels stay hidden until the flight is over anyway.
    make_canvas(canvas, camera=cam_ui, plane_distance=9, sort_order=1)
    speed = button(canvas, "Button_Speed", None, rig, "Walkthrough_Speed_Controller", "Apply_Next_Speed",
                   sprite=sprites[0], color=WHITE, anchor=(1, 1), pivot=(1, 1), position=(-24, -20),
                   size=(150, 92))
    rig.add("SplineFollower", speed=1.0, offset=0.0, wrap_mode=WRAP_CLAMP)
    rig.add("Check_Cam_Path", SA=rig, Cam_UI=cam_ui, Instantiated_Canvas=canvas)
    rig.add("Walkthrough_Speed_Controller", Button_Speed=speed, Speed_Normal=sprites[0],
            Speed_Double=sprites[1], Speed_Half=sprites[2])
    return rig


def add_intro(cam_ui, arrow, power_bar=None, canvas_instruction=None, fading=None):
    """Adds Camera_Animation (the glide from the flight into the resting pose) to `cam_ui`;
    `fading` is the occluder fading volume it switches on after the glide."""
    fields = {"Arrow": arrow}
    if fading is not None:
        fields["BPr"] = fading
    if power_bar is not None:
        fields["PowerBar"] = power_bar
    if canvas_instruction is not None:
        fields["Canvas_Instruction"] = canvas_instruction
    cam_ui.add("Camera_Animation", **fields)


def add_ball_follow(pivot, ball, turn_speed=10.0):
    """Keeps the aim pivot on the ball; Camera_Rotation (off until the level's interface enables
    it) turns the pivot slowly, `turn_speed` degrees per second."""
    pivot.add("Ball_Follow", Target_Ball=ball)
    pivot.add("Camera_Rotation", Speed=turn_speed)


def _dist(a, b):
    return sum((a[k] - b[k]) ** 2 for k in range(3)) ** 0.5


def _towards(a, b, d):
    n = _dist(a, b)
    if n == 0:
        return a
    return tuple(a[k] + (b[k] - a[k]) * d / n for k in range(3))


def _collinear(a, b, c):
    ab = [b[k] - a[k] for k in range(3)]
    bc = [c[k] - b[k] for k in range(3)]
    cross = (ab[1] * bc[2] - ab[2] * bc[1], ab[2] * bc[0] - ab[0] * bc[2], ab[0] * bc[1] - ab[1] * bc[0])
    same_way = sum(ab[k] * bc[k] for k in range(3)) > 0
    return same_way and sum(v * v for v in cross) < 1e-12 * max(1.0, _dist(a, b) * _dist(b, c)) ** 2
