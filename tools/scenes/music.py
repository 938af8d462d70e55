"""The music of the scenes: the one music player of the run (a template) and the Music_Manager
each scene with music carries on its main camera, naming the playlist it wants."""
from scenelib import Scene

MENU, GAMEPLAY = 0, 1
# Three tracks a list, each a different tune, tempo and band (tools/sounds/README.md), so an
# hour of play hears more than one loop.
PLAYLISTS = {
    "MusicsMenu": ["music_menu", "music_menu_waltz", "music_menu_bossa"],
    "MusicsGameplay": ["music_gameplay", "music_gameplay_calypso", "music_gameplay_jig"],
}


def player_template():
    s = Scene()
    player = s.obj("Music_Player")
    player.add("AudioSource", volume=0.55)
    player.add("Music_System", **PLAYLISTS)
    return s


def add_music_manager(camera, scene_type, button_icon=None):
    fields = {"MS_Prefab": "Music_Player", "SceneType": scene_type, "Audio_ON": "ui_icon_sound",
              "Audio_OFF": "ui_icon_sound_off"}
    if button_icon is not None:
        fields["Image_Button"] = button_icon
    camera.add("Music_Manager", **fields)
