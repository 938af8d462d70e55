/*
 * Plays one of two playlists through a single audio source and outlives scene changes. After each
 * load it looks up the new scene's Music_Manager and compares the type wanted with the one
 * playing; a difference switches lists and starts at clip 0. Between loads, on_update moves to the
 * next clip whenever the source has fallen silent.
 */
#include "audio/music_system.h"

#include "audio/sound_switch.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "game_core/main_camera.h"

using Type = Music_Manager::Scene_Type;

MG_COMPONENT(Music_System) {
    c.field(MG_F(MusicsMenu))
        .field(MG_F(MusicsGameplay))
        .state(MG_F(AS))
        .state(MG_F(currentlyPlaying)).range(0, 1)
        .state(MG_F(MM))
        .state(MG_F(Current_Gameplay))
        .state(MG_F(Current_Menu))
        .op(MG_F(Check_Music_Type_And_Respond))
        .op(MG_F(Play_Menu_Music))
        .op(MG_F(Play_Gameplay_Music))
        .op(MG_F(Set_Next_Menu))
        .op(MG_F(Set_Next_Gameplay));
}

void Music_System::find_scene_manager() { MM = main_camera::find_component<Music_Manager>(world()); }

void Music_System::on_first_frame() {
    object().mark_survives_scene_change();
    find_scene_manager();
    AS = object().get_component<eng::AudioSource>();
    Check_Music_Type_And_Respond();
}

void Music_System::on_after_load() {
    // The manager belongs to a scene while this object survives, so it must be looked up again
    // before the types are compared.
    find_scene_manager();
    Check_Music_Type_And_Respond();
}

void Music_System::Check_Music_Type_And_Respond() {
    Music_Manager* scene = MM.get();
    // A scene without a Music_Manager keeps the list and clip that play.
    if (!scene || currentlyPlaying == scene->SceneType) return;
    // There are only two types, so a mismatch means the other list is wanted. Playing Menu on
    // entering a Gameplay scene takes the else branch; a scene of the same type returned above,
    // and its music runs on without a break.
    if (currentlyPlaying == Type::Gameplay) {
        currentlyPlaying = Type::Menu;
        Current_Menu = 0;
        Play_Menu_Music();
    } else {
        currentlyPlaying = Type::Gameplay;
        Current_Gameplay = 0;
        Play_Gameplay_Music();
    }
}

// An index outside the list (a designer-set start value, an emptied list) plays nothing rather
// than reading past it.
void Music_System::play(const std::vector<eng::ResourceRef>& list, int& index) {
    eng::AudioSource* source = AS.get();
    if (!source) return;
    // Stopping comes before the index check, so an index outside the list leaves silence instead
    // of the old clip.
    source->stop();
    if (index < 0 || size_t(index) >= list.size()) return;
    source->clip = list[size_t(index)];
    source->play();
}

void Music_System::Play_Menu_Music() { play(MusicsMenu, Current_Menu); }
void Music_System::Play_Gameplay_Music() { play(MusicsGameplay, Current_Gameplay); }

void Music_System::Set_Next_Menu() {
    // With three clips, index 2 becomes 3 and wraps to 0. A single clip repeats, and an empty list
    // gives index 0, which play() turns down.
    if (++Current_Menu >= int(MusicsMenu.size())) Current_Menu = 0;
    Play_Menu_Music();
}

void Music_System::Set_Next_Gameplay() {
    if (++Current_Gameplay >= int(MusicsGameplay.size())) Current_Gameplay = 0;
    Play_Gameplay_Music();
}

void Music_System::on_update() {
    eng::AudioSource* source = AS.get();
    // The exact comparison works because the sound switch sets precisely 1 or 0. While muted, a
    // clip that ends is not followed by another until sound is on again.
    if (sound_switch::global_volume(world()) != 1.0f || !MM.get() || !source || source->is_playing()) return;
    if (currentlyPlaying == Type::Gameplay) Set_Next_Gameplay();
    else Set_Next_Menu();
}
