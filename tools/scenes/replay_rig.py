"""The shot replay for the course scene: Replay_System on the main camera, the trail the aim pivot
leaves behind the ball, and the overlay shown while the closing flight plays back."""
from ui import WHITE, image, label, rect

# 30 samples a second keep the flight smooth; at the 1000-sample cap that is 33 s of play.
FRAME_RATE = 30.0
# World units per second for the pivot, fraction per second for the rotations: fast enough for a
# ball near the hole, slow enough to smooth the steps between samples.
DELTA_MULTIPLAYER = 12.0
BAR = (0.0, 0.0, 0.0, 0.55)
# The replay camera's pitch: 10 degrees steeper than the play camera's 20, which puts the ball it
# follows at some 60% of the view's height, above the result card in the bottom third.
REPLAY_PITCH = 32.0
RED = (0.9, 0.16, 0.16, 1)


def add_trail(pivot, width=0.12):
    """A ribbon behind the ball, on a child of the aim pivot (which stays on the ball)."""
    trail = pivot.child("Trail")
    trail.add("TrailRenderer", time=0.6, width=width, end_width=0.0, color=(1, 1, 1, 0.75),
              end_color=(1, 1, 1, 0.0), min_vertex_distance=0.03)
    return trail


def add_overlay(canvas):
    """Letterbox bars with a "REPLAY" badge, hidden until playback shows it. It takes no touches,
    so the result panel's buttons stay usable under it."""
    overlay = rect(canvas.child("Canvas_Replay", active=False), stretch=True)
    image(overlay, "Replay Bar Top", color=BAR, raycast=False, anchor=(0.5, 1), pivot=(0.5, 1),
          position=(0, 0), size=(4000, 64))
    image(overlay, "Replay Bar Bottom", color=BAR, raycast=False, anchor=(0.5, 0), pivot=(0.5, 0),
          position=(0, 0), size=(4000, 64))
    badge = image(overlay, "Replay Badge", sprite="ui_button", color=(0.05, 0.1, 0.14, 0.75), raycast=False,
                  anchor=(0.5, 1), pivot=(0.5, 1), position=(0, -8), size=(220, 48))
    image(badge, "Replay Dot", sprite="ui_round_button", color=RED, raycast=False, anchor=(0, 0.5),
          pivot=(0, 0.5), position=(22, 0), size=(22, 22))
    label(badge, "T_Replay", "REPLAY", font_size=30, color=WHITE, anchor=(0, 0.5), pivot=(0, 0.5),
          position=(56, 0), size=(150, 44))
    return overlay


def add_replay(main_camera, canvas, ball, pivot, trail=True, frame_rate=FRAME_RATE,
               delta_multiplayer=DELTA_MULTIPLAYER):
    """Adds Replay_System to the main camera, referring to the ball and the aim pivot (tagged
    "Ball_Follow"); adds the overlay under `canvas` and, unless `trail` is False, the pivot's
    trail. Returns the overlay object."""
    if trail:
        add_trail(pivot)
    overlay = add_overlay(canvas)
    main_camera.add("Replay_System", Ball=ball, Cam=pivot, Frame_Rate=frame_rate,
                    Delta_Multiplayer=delta_multiplayer, Canvas_Replay=overlay, Replay_Pitch=REPLAY_PITCH)
    return overlay
