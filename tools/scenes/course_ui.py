"""The course scene's interface: the in-game controls, the gizmos, pause, failed and completed
panels and the loading cover, laid out on a 1280x720 canvas that scales to the screen."""
from ui import (INK, MIDDLE_LEFT, WHITE, button, canvas as make_canvas, image, label, panel_card, rect)
from video_offer_ui import add_course_offer

GREEN = (0.18, 0.68, 0.36, 1)
BLUE = (0.2, 0.55, 0.95, 1)
ORANGE = (0.96, 0.52, 0.16, 1)


def _left_title(title, width):
    """Moves a card's title to the card's top left, `width` wide."""
    rt = next(c for c in title.components if c["type"] == "RectTransform")
    rt["fields"].update(anchor_min=[0, 1, 0], anchor_max=[0, 1, 0], pivot=[0, 1, 0], position=[60, -22, 0],
                        size=[width, 70, 0])
    text = next(c for c in title.components if c["type"] == "Text")
    text["fields"].update(font_size=40, alignment=MIDDLE_LEFT)


def build(scene, cam_ui, camera):
    """Adds the canvas under the "Cam_UI" object; returns the objects UI_Manager and
    Input_Control refer to, and the sound switch's icon ("Sound Icon") for the Music_Manager on
    the main camera `camera`."""
    canvas = cam_ui.child("Canvas")
    make_canvas(canvas, camera=cam_ui, plane_distance=10)
    ui = {"Canvas": canvas}

    # --- in-game panel: shots, pause, shoot button and power bar ---
    game = rect(canvas.child("Panel_In_Game_UI"), stretch=True)
    ui["Panel_In_Game_UI"] = game
    shots_box = image(game, "Shots Box", sprite="ui_button", color=(0.05, 0.1, 0.14, 0.6), raycast=False,
                      anchor=(0, 1), pivot=(0, 1), position=(24, -22), size=(380, 76))
    ui["T_Shots_Left"] = label(shots_box, "T_Shots_Left", "Shots Remaining : 0", font_size=32, color=WHITE,
                               alignment=MIDDLE_LEFT, anchor=(0, 0.5), pivot=(0, 0.5), position=(26, 0),
                               size=(340, 60))
    pause = button(game, "Button_Pause", None, cam_ui, "UI_Manager", "On_Click_Pause", sprite="ui_round_button",
                   color=WHITE, anchor=(1, 1), pivot=(1, 1), position=(-24, -20), size=(92, 92))
    image(pause, "Pause Icon", sprite="ui_icon_pause", color=INK, raycast=False, size=(60, 60))
    # Held, the view rises over the whole course (Look_Ahead on the aim pivot reads the press).
    look = image(game, "Button_Look", sprite="ui_round_button", color=WHITE, anchor=(1, 1), pivot=(1, 1),
                 position=(-24, -128), size=(92, 92)).add("Button")
    image(look, "Look Icon", sprite="ui_icon_look", color=INK, raycast=False, size=(60, 60))
    ui["Button_Look"] = look
    # The first-run hint's glow, behind the shoot button (shown with the hint, hidden with it).
    ring = image(game, "Hint_PowerBar", sprite="ui_round_button", color=(1, 0.85, 0.2, 0.6), raycast=False,
                 anchor=(1, 0), pivot=(0.5, 0.5), position=(-148, 144), size=(250, 250), active=False)
    ring.add("Button_Blink", Max_Scale=1.12, Interval=0.6, Speed=6.0)
    ui["Hint_PowerBar"] = ring
    ui["Shoot_Button"] = button(game, "Shoot_Button", None, cam_ui, "Input_Control", "On_Shoot_Click",
                                sprite="ui_shoot_button", color=WHITE, anchor=(1, 0), pivot=(1, 0),
                                position=(-48, 44), size=(200, 200))
    power = rect(game.child("Power_Parent"), anchor=(1, 0), pivot=(1, 0), position=(-272, 44), size=(62, 300))
    ui["Power_Parent"] = power
    image(power, "Power Frame", sprite="ui_power_frame", color=WHITE, raycast=False, stretch=True)
    bar = rect(power.child("Image_Power"), anchor=(0.5, 0.5), size=(48, 284))
    bar.add("Image", sprite="ui_power_bar", color=WHITE, fill_method=2, fill_origin=0, fill_amount=0.1,
            raycast_target=False)
    ui["Image_Power"] = bar

    # --- gizmos: the direction handle in its track ---
    gizmos = rect(canvas.child("Panel_Gizmos"), stretch=True)
    ui["Panel_Gizmos"] = gizmos
    track = image(gizmos, "Direction Track", sprite="ui_handle_track", color=WHITE, raycast=False,
                  anchor=(0, 0), pivot=(0, 0), position=(48, 60), size=(470, 118))
    ui["RT_Left_Top"] = rect(track.child("RT_Left_Top"), anchor=(0, 1), size=(0, 0))
    ui["RT_Right_Bottom"] = rect(track.child("RT_Right_Bottom"), anchor=(1, 0), size=(0, 0))
    handle = image(track, "Button_Direction", sprite="ui_direction_handle", color=WHITE, size=(124, 124))
    handle.add("PointerHandler", drag_target=cam_ui, drag_component="Input_Control", drag_operation="On_Drag",
               release_target=cam_ui, release_component="Input_Control", release_operation="Set_Default_Pos")
    ui["Button_Direction"] = handle

    # --- pause ---
    # The card's sprite has a margin and round corners: the lowest button stays clear of them.
    pause_panel, card, _ = panel_card(canvas, "Panel_Pause", "T_Paused", "Paused", size=(560, 500))
    ui["Panel_Pause"] = pause_panel
    button(card, "Button_Resume", "Resume", cam_ui, "UI_Manager", "On_Click_Resume", color=GREEN,
           position=(0, 30), size=(360, 84))
    button(card, "Button_Restart_Pause", "Restart", cam_ui, "UI_Manager", "On_Click_Restart", color=BLUE,
           position=(0, -70), size=(360, 84))
    button(card, "Button_Menu_Pause", "Main Menu", cam_ui, "UI_Manager", "On_Click_Main_Menu", color=ORANGE,
           position=(0, -170), size=(360, 84))
    # The sound switch, in the card's top corner clear of its rounded edge.
    sound = button(card, "Button_Sound_Pause", None, camera, "Music_Manager", "Switch_Audio_Status",
                   sprite="ui_round_button", color=BLUE, anchor=(1, 1), pivot=(1, 1), position=(-44, -44),
                   size=(84, 84))
    ui["Sound Icon"] = image(sound, "Button_Sound_Pause Icon", sprite="ui_icon_sound", raycast=False,
                             position=(0, 3), size=(46, 46))

    # --- failed and completed: wide cards in the bottom third, over a lightly dimmed screen, so
    # the replay of the closing shot plays above them (the replay camera puts the ball in the
    # upper half of the view) ---
    # Above the replay's letterbox bar (64 units); the button sprite's corners suit a wide card.
    low = dict(anchor=(0.5, 0), position=(0, 70), dim=0.12, sprite="ui_button")
    failed, card, ui["T_Level_Failed"] = panel_card(canvas, "Panel_Level_Failed", "T_Level_Failed",
                                                    "Level 1 Failed", size=(1000, 230), **low)
    ui["Panel_Level_Failed"] = failed
    _left_title(ui["T_Level_Failed"], 520)
    label(card, "T_Failed_Hint", "Out of shots. Give it another go!", font_size=26, color=(0.35, 0.4, 0.46, 1),
          alignment=MIDDLE_LEFT, anchor=(0, 1), pivot=(0, 1), position=(60, -100), size=(500, 44))
    label(card, "T_Failed_Shots", "All 0 shots used", font_size=28, color=ORANGE, alignment=MIDDLE_LEFT, anchor=(0, 1), pivot=(0, 1),
          position=(60, -148), size=(500, 44)).add("Shot_Tally", Ran_Out=True)
    button(card, "Button_Restart_Failed", "Retry", cam_ui, "UI_Manager", "On_Click_Restart", color=GREEN,
           anchor=(1, 0.5), pivot=(1, 0.5), position=(-270, 0), size=(190, 84))
    button(card, "Button_Menu_Failed", "Menu", cam_ui, "UI_Manager", "On_Click_Main_Menu", color=ORANGE,
           anchor=(1, 0.5), pivot=(1, 0.5), position=(-50, 0), size=(190, 84))

    done, card, ui["T_Level_Completed"] = panel_card(canvas, "Panel_Level_Completed", "T_Level_Completed",
                                                     "Level 1 Completed", size=(1160, 240), **low)
    ui["Panel_Level_Completed"] = done
    _left_title(ui["T_Level_Completed"], 560)
    label(card, "T_Shots_Used", "0 of 0 shots", font_size=28, color=BLUE, alignment=MIDDLE_LEFT, anchor=(0, 1), pivot=(0, 1),
          position=(60, -96), size=(250, 44)).add("Shot_Tally")
    ui["T_Level_Credits"] = label(card, "T_Level_Credits", "Level Credits +0", font_size=28, color=GREEN,
                                  alignment=MIDDLE_LEFT, anchor=(0, 1), pivot=(0, 1), position=(310, -96), size=(290, 44))
    ui["T_Total_Credits"] = label(card, "T_Total_Credits", "Total Credits : 0", font_size=26,
                                  color=(0.35, 0.4, 0.46, 1), alignment=MIDDLE_LEFT, anchor=(0, 1), pivot=(0, 1), position=(60, -146),
                                  size=(560, 44))
    ui["Button_Next"] = button(card, "Button_Next", "Next Level", cam_ui, "UI_Manager", "On_Click_Next_Level",
                               color=GREEN, anchor=(1, 1), pivot=(1, 1), position=(-72, -30), size=(480, 84))
    button(card, "Button_Restart_Done", "Retry", cam_ui, "UI_Manager", "On_Click_Restart", color=BLUE,
           anchor=(1, 0), pivot=(1, 0), position=(-400, 36), size=(152, 72), font_size=26)
    button(card, "Button_Menu_Done", "Menu", cam_ui, "UI_Manager", "On_Click_Main_Menu", color=ORANGE,
           anchor=(1, 0), pivot=(1, 0), position=(-236, 36), size=(152, 72), font_size=26)
    button(card, "Button_Store_Done", "Store", cam_ui, "UI_Manager", "On_Click_Store", color=(0.55, 0.35, 0.85, 1),
           anchor=(1, 0), pivot=(1, 0), position=(-72, 36), size=(152, 72), font_size=26)

    # "Hole in one!" over the replay area, shown by Hole_Celebration when the first shot holed out.
    hio = label(done, "T_Hole_In_One", "Hole in one!", font_size=76, color=(1, 0.84, 0.2, 1), anchor=(0.5, 0.5),
                position=(0, 150), size=(900, 120))
    hio.data["active"] = False
    hio.add("Button_Blink", Max_Scale=1.08, Interval=0.45, Speed=6.0)
    ui["T_Hole_In_One"] = hio

    # --- first-run hint: how to shoot, with a ring pulsing round the shoot button ---
    # Part of the in-game panel, so it goes away with it whenever the pause or a result panel
    # shows (it would cover their buttons and the replay) and comes back on resume.
    hint = rect(game.child("Canvas_Instruction"), stretch=True)
    ui["Canvas_Instruction"] = hint
    ring = ui["Hint_PowerBar"]
    tip = image(hint, "Hint Card", sprite="ui_panel", color=(1, 1, 1, 0.95), anchor=(0.5, 0.5),
                position=(-60, 110), size=(640, 250))
    label(tip, "Hint Title", "How to play", font_size=40, anchor=(0.5, 1), pivot=(0.5, 1), position=(0, -22),
          size=(560, 60))
    label(tip, "Hint Text", "Drag the blue handle to aim.\nTap the orange button: the power bar\nrises and "
          "falls. Tap again to shoot!", font_size=28, color=(0.3, 0.34, 0.4, 1), position=(0, 0), size=(600, 110))
    button(tip, "Button_Hint_OK", "Got it", hint, "Instructions_Manager", "Hide_Instruction", color=GREEN,
           anchor=(0.5, 0), pivot=(0.5, 0), position=(0, 20), size=(220, 64), font_size=28)
    hint.add("Instructions_Manager", PowerBar=ring)

    ui["Video_Ad_Object"] = add_course_offer(scene, canvas)

    # --- the frame-rate label, when the setting asks for it ---
    scene.obj("Frame Rate").add("ShowFps", Follow_Setting=True)

    # --- loading cover ---
    cover = rect(canvas.child("Loading_Screen"), stretch=True)
    cover.add("Image", color=(0.06, 0.16, 0.12, 1))
    label(cover, "Loading Label", "Loading...", font_size=48, color=WHITE, size=(600, 100))
    ui["Loading_Screen"] = cover
    return ui
