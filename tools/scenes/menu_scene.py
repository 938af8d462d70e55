"""The main menu (build index 1): the main panel and the level selection with five pages of ten
level buttons, over the course scenery. Main_Menu_UI sits on the main camera."""
import music
from menu_backdrop import green, screen_canvas, shadowed_label, stage
from scenelib import Scene
from ui import WHITE, button, image, label, panel_card, rect

GREEN = (0.18, 0.68, 0.36, 1)
BLUE = (0.2, 0.55, 0.95, 1)
PURPLE = (0.55, 0.35, 0.85, 1)
RED = (0.85, 0.25, 0.22, 1)
INK = (0.12, 0.16, 0.22, 1)
# One tile colour per page, so the pages are told apart at a glance.
PAGE_COLOURS = [(0.18, 0.64, 0.34, 1), (0.16, 0.52, 0.9, 1), (0.95, 0.52, 0.14, 1), (0.56, 0.36, 0.86, 1),
                (0.1, 0.62, 0.66, 1)]
LEVELS = 50
PAGES = 5
COLUMNS = 5


def icon_button(parent, name, icon, target, component, operation, colour, size, **layout):
    """A round button with a white icon; without a target it is left for another component to bind."""
    if target is None:
        o = image(parent, name, sprite="ui_round_button", color=colour, size=(size, size), **layout)
        o.add("Button")
    else:
        o = button(parent, name, None, target, component, operation, sprite="ui_round_button", color=colour,
                   size=(size, size), **layout)
    image(o, name + " Icon", sprite=icon, raycast=False, position=(0, 3), size=(size * 0.55, size * 0.55))
    return o


def labelled_button(parent, name, text, icon, target, component, operation, colour, size, font_size, **layout):
    """A wide button with an icon on its left and the label centred in the space beside it."""
    w, h = size
    o = button(parent, name, None, target, component, operation, color=colour, size=size, **layout)
    image(o, name + " Icon", sprite=icon, raycast=False, anchor=(0, 0.5), pivot=(0, 0.5),
          position=(h * 0.28, 3), size=(h * 0.55, h * 0.55))
    left, right = h * 0.9, w - h * 0.2
    label(o, name + " Label", text, font_size=font_size, color=WHITE, anchor=(0, 0.5), pivot=(0.5, 0.5),
          position=((left + right) / 2, 3), size=(right - left, h))
    return o


def link_icon(parent, name, icon, component, **layout):
    """A social link: clicking it opens the page through the component's OnPointerClick."""
    o = image(parent, name, sprite=icon, **layout)
    o.add(component)
    o.add("PointerHandler", click_target=o, click_component=component, click_operation="OnPointerClick")
    return o


def main_panel(canvas, camera):
    panel = rect(canvas.child("Panel_Main_Menu"), stretch=True)
    image(panel, "Logo", sprite="ui_logo", raycast=False, anchor=(0.5, 1), pivot=(0.5, 1), position=(0, -24),
          size=(170, 170))
    shadowed_label(panel, "Title", "Mini Golf", font_size=96, color=WHITE, anchor=(0.5, 1), pivot=(0.5, 1),
                   position=(0, -196), size=(1000, 120))
    labelled_button(panel, "Button_Play", "Play", "ui_icon_play", camera, "Main_Menu_UI", "On_Play_Clicked",
                    GREEN, (440, 120), 60, position=(0, -70))
    labelled_button(panel, "Button_Store", "Store", "ui_icon_store", camera, "Main_Menu_UI", "On_Store_Clicked",
                    PURPLE, (320, 96), 40, position=(-172, -200))
    labelled_button(panel, "Button_More_Games", "More Games", "ui_icon_games", camera, "Main_Menu_UI",
                    "On_More_Games_Clicked", BLUE, (320, 96), 34, position=(172, -200))
    icon_button(panel, "Button_Quit", "ui_icon_quit", camera, "Main_Menu_UI", "Ask_Quit", RED, 96,
                anchor=(0, 0), pivot=(0, 0), position=(28, 24))
    # The sound switch; the camera's Music_Manager shows its state on the icon.
    icon_button(panel, "Button_Sound", "ui_icon_sound", camera, "Music_Manager", "Switch_Audio_Status", BLUE, 96,
                anchor=(1, 1), pivot=(1, 1), position=(-28, -24))
    links = rect(panel.child("Social Links"), anchor=(1, 0), pivot=(1, 0), position=(-28, 28), size=(312, 88))
    for i, (name, icon, component) in enumerate([("Facebook", "ui_icon_facebook", "On_Facebook_Click"),
                                                 ("Twitter", "ui_icon_twitter", "On_Twitter_Click"),
                                                 ("Youtube", "ui_icon_youtube", "On_Youtube_Click")]):
        link_icon(links, name, icon, component, anchor=(0, 0.5), pivot=(0, 0.5), position=(i * 112, 0),
                  size=(88, 88))
    return panel


def level_button(page, number, colour, column, row):
    tile = image(page, str(number), sprite="ui_level_button", color=colour,
                 position=((column - (COLUMNS - 1) / 2) * 168, 84 - row * 168), size=(140, 140))
    tile.add("Button")
    label(tile, "Number", str(number), font_size=60, color=WHITE, position=(0, 4), size=(140, 110))
    star = rect(tile.child("Completed", active=False), anchor=(1, 1), pivot=(0.5, 0.5), position=(-16, -16),
                size=(56, 56))
    star.add("Image", sprite="ui_star", raycast_target=False)
    tile.add("Level_Button_Detail", Completed_Mark=star)
    tile.add("PointerHandler", click_target=tile, click_component="Level_Button_Detail",
             click_operation="OnPointerClick")
    return tile


def level_panel(canvas, camera):
    panel = rect(canvas.child("Panel_Level_Selection"), stretch=True)
    panel.add("Image", color=(0.02, 0.06, 0.04, 0.45))
    card = image(panel, "Level Card", sprite="ui_card", color=(0.97, 0.98, 0.96, 1), size=(1060, 640))
    label(card, "Level Title", "Choose a Level", font_size=52, color=INK, anchor=(0.5, 1), pivot=(0.5, 1),
          position=(0, -26), size=(700, 80))
    page_label = label(card, "T_Page", "Page 1 / 5", font_size=30, color=(0.4, 0.45, 0.5, 1), anchor=(0.5, 0),
                       pivot=(0.5, 0), position=(0, 30), size=(400, 50))
    # Inside the card's round corner and margin, as the arrows are inside its sides.
    icon_button(card, "Button_Back", "ui_icon_back", camera, "Main_Menu_UI", "On_Main_Menu_Clicked", RED, 88,
                anchor=(0, 1), pivot=(0, 1), position=(40, -32))
    pages, buttons = [], []
    for p in range(PAGES):
        page = rect(card.child("Page_%d" % (p + 1), active=(p == 0)), position=(0, -10), size=(880, 360))
        pages.append(page)
        for k in range(LEVELS // PAGES):
            number = p * (LEVELS // PAGES) + k + 1
            buttons.append(level_button(page, number, PAGE_COLOURS[p], k % COLUMNS, k // COLUMNS))
    arrows = {}
    for name, icon, op, x in (("Button_Previous_Page", "ui_icon_prev", "Previous_Panel", 64),
                              ("Button_Next_Page", "ui_icon_next", "Next_Panel", -64)):
        anchor = (0, 0.5) if x > 0 else (1, 0.5)
        arrows[name] = icon_button(card, name, icon, panel, "Level_Panel_Selectino", op, GREEN, 92,
                                   anchor=anchor, pivot=(0.5, 0.5), position=(x, -10))
    panel.add("Level_Panel_Selectino", Panels=pages, T_Page=page_label)
    return panel, buttons


def find(obj, name):
    """The first object named `name` in the tree under `obj`."""
    if obj.data["name"] == name:
        return obj
    for c in obj.children:
        hit = find(c, name)
        if hit:
            return hit
    return None


def quit_confirmation(canvas, camera):
    """"Quit Mini Golf?" over the dimmed menu, hidden until the quit button asks."""
    panel, card, _ = panel_card(canvas, "Panel_Quit_Confirm", "T_Quit_Confirm", "Quit Mini Golf?", size=(600, 320))
    button(card, "Button_Quit_Stay", "Stay", camera, "Main_Menu_UI", "Cancel_Quit", color=GREEN, anchor=(0.5, 0),
           pivot=(0.5, 0), position=(-130, 40), size=(220, 84))
    button(card, "Button_Quit_Yes", "Quit", camera, "Main_Menu_UI", "On_Exit_Clicked", color=RED, anchor=(0.5, 0),
           pivot=(0.5, 0), position=(130, 40), size=(220, 84))
    panel.data["active"] = False
    return panel


def build():
    s = Scene()
    camera = stage(s, camera_position=(-0.3, 1.5, -2.2), camera_rotation=(20, 6, 0))
    # The hole in the right-hand column and the camera turned 4 degrees left: with the hole in the
    # middle column its flag stood in the title's last letter on 4:3 screens and touched it on
    # wider ones (tests/ui/panel_layout_test.cpp holds every flag clear of the title).
    green(s, "Menu Green", origin=(0.4, 0, 0.2), yaw=20, width=3, length=6, ball="ball_3", hole_column=2)
    green(s, "Menu Green Far", origin=(-3.2, 0, 3.5), yaw=-35, width=2, length=5)
    canvas = screen_canvas(s, "Canvas")
    main = main_panel(canvas, camera)
    selection, buttons = level_panel(canvas, camera)
    confirm = quit_confirmation(canvas, camera)
    camera.add("Main_Menu_UI", Panel_Main_Menu=main, Panel_Level_Selection=selection, Level_Buttons=buttons,
               Panel_Quit_Confirm=confirm)
    s.obj("Frame Rate").add("ShowFps", Follow_Setting=True)
    music.add_music_manager(camera, music.MENU, button_icon=find(main, "Button_Sound Icon"))
    return s
