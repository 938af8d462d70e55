"""The splash (build index 0): the title over the course scenery for `Loading_Time` seconds,
then the main menu. It also brings the run's loading controller and the screen-sleep guard,
which both live on for the rest of the run."""
import loading_rig
from menu_backdrop import green, screen_canvas, shadowed_label, stage
from scenelib import Scene
from ui import WHITE, image, rect

# Seconds the title stays before the main menu loads.
LOADING_TIME = 3.0


def build():
    s = Scene()
    stage(s, camera_position=(0.1, 1.15, -2.4), camera_rotation=(13, -10, 0))
    green(s, "Title Green", origin=(1.0, 0, -0.5), yaw=-25, width=2, length=5, ball="ball_1")
    s.obj("Splash").add("GoToMainMenu", Loading_Time=LOADING_TIME)
    s.obj("Analytics").add("Analytics_Manager")
    s.obj("Screen Guard").add("NeverSleepScript")

    # The title on the left, over the sky and the trees; the green on the right.
    canvas = screen_canvas(s, "Canvas")
    title = rect(canvas.child("Title Block"), anchor=(0, 0.5), pivot=(0, 0.5), position=(40, 40), size=(640, 560))
    image(title, "Logo", sprite="ui_logo", raycast=False, anchor=(0.5, 1), pivot=(0.5, 1), position=(0, 0),
          size=(220, 220))
    shadowed_label(title, "Title", "Mini Golf", font_size=112, color=WHITE, anchor=(0.5, 1), pivot=(0.5, 1),
                   position=(0, -224), size=(640, 140))
    shadowed_label(title, "Subtitle", "50 courses to putt your way through", font_size=34,
                   color=(1, 0.95, 0.7, 1), anchor=(0.5, 1), pivot=(0.5, 1), position=(0, -368), size=(640, 56))
    shadowed_label(canvas, "Studio", "Pebblepark Games", font_size=30, color=WHITE, anchor=(0, 0),
                   pivot=(0, 0), position=(40, 30), size=(640, 50), offset=2)

    loading_rig.build(s)
    return s


if __name__ == "__main__":
    import argparse

    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0], allow_abbrev=False)
    parser.add_argument("out", metavar="FILE", help="the scene file to write")
    build().write(parser.parse_args().out)
