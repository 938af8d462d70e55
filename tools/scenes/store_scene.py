"""The store (build index 2): the seven balls in 3D, one shown at a time, and a course piece
showing the two colour themes, over the course scenery. Store_Script sits on the main camera."""
import music
from menu_backdrop import fill, screen_canvas, shadowed_label, stage
from menu_scene import BLUE, GREEN, INK, PURPLE, RED, icon_button, labelled_button
from scenelib import Scene
from ui import WHITE, button, image, label, rect
from video_offer_ui import add_store_offer

BALLS = 7
# The showcase sits where the interface's two columns are (x = -/+310 on the 1280x720 canvas),
# seen by the camera at CAMERA; the balls at 2.6x their size so their patterns read on a phone.
# The canvas fits the width on a screen narrower than 16:9, and so does the camera (min_aspect):
# the showcase stays in its columns on a 4:3 tablet.
CAMERA = ((0, 1.0, -2.0), (10, 0, 0))
BALL_SCALE = 2.6
BALL_CENTRE = (-0.95, 0.73, 0.59)
PIECE_CENTRE = (0.95, 0.5, 0.58)
GROUND = -0.22


def plinth(s, name, x, z, top, width):
    """A wooden stand from the ground up to `top` with a light cap."""
    stand = s.obj(name, position=(x, (top + GROUND) / 2, z))
    stand.add("MeshFilter", mesh="cube").add("MeshRenderer", materials=["course_side"])
    stand.data["scale"] = [width, top - GROUND, width]
    cap = s.obj(name + " Cap", position=(x, top, z), scale=(width + 0.04, 0.02, width + 0.04))
    cap.add("MeshFilter", mesh="cube").add("MeshRenderer", materials=["course_trim"])


def display(s):
    """The 3D showcase in front of the camera; returns (ball objects, preview renderer object)."""
    radius = 0.1 * BALL_SCALE
    plinth(s, "Ball Stand", BALL_CENTRE[0], BALL_CENTRE[2] + 0.1, BALL_CENTRE[1] - radius, 0.42)
    carousel = s.obj("Balls", position=BALL_CENTRE)
    balls = []
    for n in range(1, BALLS + 1):
        # Tilted so stripes, bands and dimples face the player.
        ball = carousel.child("Ball_%d" % n, active=(n == 1), rotation=(-25, 35, 10),
                              scale=(BALL_SCALE, BALL_SCALE, BALL_SCALE))
        ball.add("MeshFilter", mesh="ball_%d" % n).add("MeshRenderer", materials=["ball_main", "ball_accent"])
        balls.append(ball)
    scale = 0.5
    plinth(s, "Theme Stand", PIECE_CENTRE[0], PIECE_CENTRE[2] + 0.1, PIECE_CENTRE[1] - 0.2 * scale, 0.5)
    piece = s.obj("Track_Obj", position=PIECE_CENTRE, rotation=(0, 70, -25), scale=(scale, scale, scale))
    piece.add("MeshFilter", mesh="course_piece")
    # Slots 0 and 2 take the theme's textures; slot 1, the slab's sides, keeps its wood.
    piece.add("MeshRenderer", materials=["course_floor", "course_side", "course_wall"])
    rest = piece.child("Preview Ball", position=(0.15, 0.1, -0.4))
    rest.add("MeshFilter", mesh="ball_1").add("MeshRenderer", materials=["ball_main", "ball_accent"])
    return balls, piece


def chooser(canvas, name, title, x, camera, previous_op, next_op, select_op, select_name, label_name):
    """A column with a title, paging arrows at its sides, and a select button over the "Selected" label."""
    col = rect(canvas.child(name), anchor=(0.5, 0.5), position=(x, 0), size=(560, 600))
    shadowed_label(col, name + " Title", title, font_size=46, color=WHITE, anchor=(0.5, 1), pivot=(0.5, 1),
                   position=(0, -86), size=(540, 70))
    arrows = [("Previous", "ui_icon_prev", previous_op, -230), ("Next", "ui_icon_next", next_op, 230)]
    for arrow, icon, op, ax in arrows:
        icon_button(col, name + " " + arrow, icon, camera, "Store_Script", op, BLUE, 96, position=(ax, 0))
    # The "Selected" tag lies under the select button, in its shape: the store shows one or the
    # other, so the tag is never seen empty (its label says nothing while the button is up).
    tag = image(col, name + " Tag", sprite="ui_button", color=(0.05, 0.1, 0.14, 0.7), raycast=False,
                position=(0, -196), size=(280, 88))
    text = label(tag, label_name, "Selected", font_size=38, color=(1, 0.85, 0.25, 1), size=(260, 80))
    select = button(col, select_name, "Select", camera, "Store_Script", select_op, color=GREEN, font_size=38,
                    position=(0, -196), size=(280, 88))
    return col, text, select


def build():
    s = Scene()
    camera = stage(s, camera_position=CAMERA[0], camera_rotation=CAMERA[1], field_of_view=46,
                   min_aspect=16 / 9)
    balls, piece = display(s)
    canvas = screen_canvas(s, "Canvas")

    top = canvas.child("Top Bar")
    top.add("RectTransform", anchor_min=(0, 1, 0), anchor_max=(1, 1, 0), pivot=(0.5, 1, 0), size=(0, 108, 0))
    top.add("Image", color=(0.05, 0.1, 0.14, 0.45), raycast_target=False)
    shadowed_label(top, "Store Title", "Store", font_size=56, color=WHITE, position=(0, 0), size=(400, 90))
    icon_button(top, "Button_Main_Menu", "ui_icon_back", camera, "Store_Script", "On_Click_Main_Menu", RED, 80,
                anchor=(0, 0.5), pivot=(0, 0.5), position=(14, 2))
    # The sound switch beside the way back; the camera's Music_Manager shows its state on the icon.
    sound = icon_button(top, "Button_Sound", "ui_icon_sound", camera, "Music_Manager", "Switch_Audio_Status", BLUE,
                        80, anchor=(0, 0.5), pivot=(0, 0.5), position=(108, 2))
    credits = label(top, "T_You_Have", "You have 0 Credits", font_size=34, color=(1, 0.88, 0.3, 1),
                    alignment=5, anchor=(1, 0.5), pivot=(1, 0.5), position=(-30, 0), size=(460, 70))

    _, ball_label, ball_select = chooser(canvas, "Ball Chooser", "Balls", -310, camera, "On_Click_Previous",
                                         "On_Click_Next", "On_Click_Select", "Button_Select", "T_Ball_Label")
    # Two themes: either arrow swaps to the other one.
    _, track_label, track_select = chooser(canvas, "Theme Chooser", "Course Theme", 310, camera, "Swap_Track",
                                           "Swap_Track", "Select_Track", "Button_Track_Select", "T_Track_Label")

    labelled_button(canvas, "Button_Play", "Play", "ui_icon_play", camera, "Store_Script", "On_Click_Play", GREEN,
                    (340, 100), 50, anchor=(0.5, 0), pivot=(0.5, 0), position=(0, 22))
    labelled_button(canvas, "Button_More_Games", "More Games", "ui_icon_games", camera, "Store_Script",
                    "On_More_Games_Clicked", PURPLE, (300, 84), 30, anchor=(1, 0), pivot=(1, 0),
                    position=(-28, 30))

    add_store_offer(s, canvas)

    loading = fill(canvas, "Loading_Screen", (0.07, 0.2, 0.14, 1), active=False)
    label(loading, "Loading Label", "Loading...", font_size=52, color=WHITE, size=(700, 80))

    camera.add("Store_Script", Balls=balls, T_You_Have=credits, T_Ball_Label=ball_label,
               Button_Select=ball_select, Loading_Screen=loading, T_Track_Label=track_label,
               Button_Track_Select=track_select, Track_Obj=piece,
               T1_1="grass", T1_2="wall_wood", T2_1="turf_clay", T2_2="wall_stone")
    s.obj("Frame Rate").add("ShowFps", Follow_Setting=True)
    music.add_music_manager(camera, music.MENU, button_icon=sound.children[0])
    return s
