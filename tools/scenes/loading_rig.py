"""The run's one loading controller, made with the splash: an object that survives every scene
change (DontDestroy_OnLOad) carrying Loading_Manager and a screen-space canvas with its three
screens, drawn over every scene's own interface. The course scene needs nothing from here: it
reaches the surviving controller as the first Loading_Manager in the world."""
from menu_backdrop import fill
from ui import WHITE, canvas, image, label

# Above every scene's canvas (those use sort order 0).
SORT_ORDER = 100
COVER = (0.07, 0.2, 0.14, 1)
TIP = (0.75, 0.88, 0.78, 1)


def _emblem(screen, prefix):
    image(screen, prefix + " Logo", sprite="ui_logo", raycast=False, position=(0, 80), size=(200, 200))


def build(s):
    """Adds the controller's object to scene `s`; returns it."""
    rig = s.obj("Loading_Manager")
    canvas(rig, sort_order=SORT_ORDER)

    # Shown from a request until the new scene stands (and, for a course, under the tap screen).
    loading = fill(rig, "Loading_Screen", COVER)
    _emblem(loading, "Loading")
    label(loading, "Loading Label", "Loading...", font_size=52, color=WHITE, position=(0, -80), size=(700, 80))
    label(loading, "Loading Tip", "Tip: tap Shoot once for the power bar, and again to play the shot",
          font_size=28, color=TIP, anchor=(0.5, 0), pivot=(0.5, 0), position=(0, 60), size=(1100, 50))

    # The tap screen, over the loading screen once a course stands: a tap anywhere on it opens
    # the course and starts its walkthrough.
    tap = fill(rig, "Button_Screen", COVER, active=False)
    tap.add("Button", target=rig, component="Loading_Manager", operation="Show_Ad_Now",
            normal_color=WHITE, pressed_color=WHITE)
    _emblem(tap, "Ready")
    label(tap, "Level Label", "Level 1", font_size=64, color=WHITE, anchor=(0.5, 1), pivot=(0.5, 1),
          position=(0, -70), size=(700, 90)).add("Tap_Level_Label")
    label(tap, "Ready Label", "Course ready!", font_size=52, color=WHITE, position=(0, -80), size=(700, 80))
    # A deep green, so the white call to action reads at every step of its breathing.
    card = image(tap, "Tap Card", sprite="ui_button", color=(0.09, 0.42, 0.2, 1), raycast=False,
                 position=(0, -200), size=(520, 120))
    image(card, "Tap Icon", sprite="ui_icon_tap", raycast=False, anchor=(0, 0.5), pivot=(0, 0.5),
          position=(34, 2), size=(76, 76))
    tap_label = label(card, "Tap Label", "Tap to Play", font_size=48, color=WHITE, position=(44, 2),
                      size=(380, 90))
    # A slow breathing of the call to action while the screen waits for the tap.
    tap_label.add("Blink_Text", Max_Col=(1, 1, 1, 1), Min_Col=(1, 1, 1, 0.75), Col_Blank=(1, 1, 1, 1),
                  Start_On_Start=True, Speed=2.5)
    card.add("Button_Blink", Max_Scale=1.06, Interval=0.8, Speed=4.0)

    black = fill(rig, "Black_Screen", (0, 0, 0, 1), active=False)

    rig.add("DontDestroy_OnLOad")
    rig.add("Loading_Manager", Loading_Screen=loading, Black_Screen=black, Button_Screen=tap)
    return rig
