"""The course scene (build index 3): cameras, ball, aim pivot, the in-game interface and the
courses. The courses are the editor's (tools/courses, grafted in by course_files.py)."""
import music
import camera_rig
import course_files
import course_ui
import replay_rig
from menu_scene import find
from ui import WHITE, button, label
from scenelib import Scene

BALL_RADIUS = 0.1
TEE_AHEAD = 0.2  # the start piece's marker stands this far along its way
# The theme's materials: slots 0 and 2 take the theme's textures, every course shares them.
THEMED = ["course_floor", "course_trim", "BackColor_course_wall"]


def add_aim_line(pivot):
    """The shot line on the ground past the aim arrow's tip: a row of white dots that Aim_Line
    lays along the ground to the first wall, with an orange bar across it where a wall stops it."""
    line = pivot.child("Aim_Line")
    dot = line.child("Aim_Line_Dot", active=False, scale=(0.07, 0.004, 0.07))
    dot.add("MeshFilter", mesh="cube").add("MeshRenderer", materials=["aim_line"], cast_shadows=False)
    stop = line.child("Aim_Line_Stop", active=False, scale=(0.18, 0.005, 0.035))
    stop.add("MeshFilter", mesh="cube").add("MeshRenderer", materials=["aim_line_stop"], cast_shadows=False)
    line.add("Aim_Line", Dot=dot, Stop_Mark=stop, Max_Length=3.0, Start_Gap=0.7, Spacing=0.12, Wall_Gap=BALL_RADIUS,
             Lift=0.012)
    return line


def add_water_buttons(panel, roots):
    """The pair of buttons of every course with water, hidden until its Water_Solutions shows the
    one that offers the other variant. Only the chosen course's pair can come up: the others'
    courses go at level start."""
    for root in roots:
        feature = find(root, "Water_Feature")
        if not feature:
            continue
        solutions = next(c for c in feature.components if c["type"] == "Water_Solutions")
        for n, text in ((1, "Water left"), (2, "Water right")):
            b = button(panel, "Button_Sol_%d" % n, text, feature, "Water_Solutions", "Set_Solution_%d" % n,
                       active=False, anchor=(1, 0.62), size=(230, 70), position=(-24, 0), font_size=26)
            # What the switch does, above it: the course has its water on one side or the other.
            label(b, "Button_Sol_%d Caption" % n, "Move the water:", font_size=22, color=WHITE,
                  anchor=(0.5, 1), pivot=(0.5, 0), position=(0, 4), size=(230, 30))
            solutions.setdefault("fields", {})["Button_Sol_%d" % n] = b.ref()


def build():
    s = Scene()
    sun = s.obj("Sun", position=(0, 10, 0), rotation=(50, -30, 0))
    sun.add("Light", color=(1, 0.97, 0.9, 1), intensity=1.1, shadows=True)

    enabler = s.obj("Track Enabler")
    listed = course_files.course_list()
    roots = [course_files.graft(enabler, c) for c in listed]
    # The ball waits on the first course's tee (the start piece's marker); Start_Game puts it on
    # the chosen course's.
    cx, cz = listed[0]["centre"]
    start = (-cx, 0.0, TEE_AHEAD - cz)

    ball = s.obj("Ball", tag="ball", position=(start[0], start[1] + BALL_RADIUS, start[2]))
    ball.add("SphereCollider", radius=BALL_RADIUS, friction=0.4, rolling_friction=0.005, bounciness=0.3)
    ball.add("RigidBody", mass=1.0, drag=0.0, angular_drag=0.05, max_angular_velocity=200)
    ball.add("MeshFilter", mesh="ball_1").add("MeshRenderer", materials=["ball_main", "ball_accent"])
    ball.add("Ball_Fall_Control")
    ball.add("AudioSource", clip="ball_fall", volume=0.8)
    # The knock off a wall, on a source of its own (the ball's own plays the fall).
    knock = ball.child("Bounce Sound")
    knock.add("AudioSource", clip="ball_bounce", volume=1.0)
    ball.add("Bounce_Sound", Source=knock, Min_Speed=0.25, Full_Speed=4.0, Min_Volume=0.15, Min_Gap=0.06)

    pivot = s.obj("Ball_Follower", tag="Ball_Follow", position=ball.data["position"],
                  rotation=(0, 0, 0))
    arrow = pivot.child("Arrow_Gizmos", position=(0, -BALL_RADIUS + 0.005, 0.16))
    arrow.add("MeshFilter", mesh="aim_arrow").add("MeshRenderer", materials=["aim_arrow"], cast_shadows=False)
    add_aim_line(pivot)
    camera_rig.add_cam_target(pivot)
    occluder = camera_rig.add_occluder_volume(pivot)
    camera_rig.add_ball_follow(pivot, ball)

    cam_ui = s.obj("Cam_UI", tag="Cam_UI", position=(0, 0, -50))
    # The main camera waits on the walkthrough rig; the intro glide later hands it to the pivot.
    rig = camera_rig.add_walkthrough_rig(s, cam_ui)
    camera = rig.child("Main Camera", tag="MainCamera")
    camera.add("Camera", field_of_view=55, near_clip_plane=0.05, far_clip_plane=300)
    # The allowance per level; entry i is level i + 1.
    camera.add("Level_Max_Hits", levelHits=[c["allowance"] for c in listed])
    camera.add("Sky", top=(0.33, 0.58, 0.9, 1), horizon=(0.78, 0.88, 0.96, 1), bottom=(0.55, 0.68, 0.5, 1))

    cam_ui.add("Camera", orthographic=True, orthographic_size=5, near_clip_plane=0.3, far_clip_plane=100)
    ui = course_ui.build(s, cam_ui, camera)
    add_water_buttons(ui["Panel_In_Game_UI"], roots)
    camera_rig.add_look_ahead(pivot, ui["Button_Look"])
    cam_ui.add("Input_Control",
               Button_Direction=ui["Button_Direction"], RT_Left_Top=ui["RT_Left_Top"],
               RT_Right_Bottom=ui["RT_Right_Bottom"], Rotation_Sensitivity=40.0,
               Max_Turn_Rate=70.0, Turn_Curve=2.0, Min_Power=0.12,
               Power_Parent=ui["Power_Parent"], Image_Power=ui["Image_Power"], Arrow_Gizmos=arrow,
               Force_Multiplier=7.5, Audio_Hit="Audio_Hit")
    cam_ui.add("UI_Manager",
               **{k: ui[k] for k in ("Panel_Pause", "Panel_In_Game_UI", "Panel_Level_Failed",
                                     "Panel_Level_Completed", "Panel_Gizmos", "Loading_Screen",
                                     "T_Level_Failed", "T_Level_Completed", "T_Total_Credits",
                                     "T_Level_Credits", "T_Shots_Left", "Button_Next")},
               LD=roots[0])
    cam_ui.add("Extra_Tracking")
    camera_rig.add_intro(cam_ui, arrow, power_bar=ui["Hint_PowerBar"], canvas_instruction=ui["Canvas_Instruction"],
                         fading=occluder)
    replay_rig.add_replay(camera, ui["Canvas"], ball, pivot)
    enabler.add("Enable_Track", Tracks=roots, SA=rig, UM=cam_ui)
    # The drop into the hole: a burst of confetti, and "Hole in one!" for a first-shot hole.
    party = s.obj("Hole Celebration")
    piece = party.child("Confetti", active=False, scale=(0.05, 0.004, 0.03))
    piece.add("MeshFilter", mesh="cube").add("MeshRenderer", materials=["confetti"], cast_shadows=False)
    party.add("Hole_Celebration", Piece=piece, Label=ui["T_Hole_In_One"], Count=40, Life=1.8, Speed=2.6, Drag=1.6,
              Gravity=6.0)
    setup = s.obj("Level Setup")
    setup.add("Start_Game", Ball=ball, Ball_Follower=pivot)
    # The theme's carrier: a renderer naming the courses' themed materials that draws nothing and,
    # unlike any course's own slab, outlives the course enabler on every level.
    carrier = setup.child("Theme Carrier")
    carrier.add("MeshRenderer", materials=THEMED, cast_shadows=False)
    setup.add("Load_Track_Theme", T1_1="grass", T1_2="wall_wood", T2_1="turf_clay", T2_2="wall_stone",
              R1=carrier)
    setup.add("Instantiate_Environment", Env="Environment")
    music.add_music_manager(camera, music.GAMEPLAY, button_icon=ui["Sound Icon"])
    return s, arrow
