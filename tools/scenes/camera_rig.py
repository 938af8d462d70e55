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
    # At each rest the view turns to the way on; the look button lifts it over the whole course.
    pivot.add("Way_On_Turn", Turn_Time=0.6, Look_Ahead=2.0, Hole_Sight=6.0, Wall_Clearance=1.0)


def add_look_ahead(pivot, button):
    """The high view over the whole course while `button` (or two fingers) is held."""
    pivot.add("Look_Ahead", Button=button, Rise_Time=0.5, Margin=1.15)
