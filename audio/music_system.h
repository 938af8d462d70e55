#pragma once
#include <vector>

#include "audio/music_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/field_types.h"
#include "engine/scene/handle.h"

// The run's one music player: plays the playlist the current scene wants, clip after clip,
// wrapping at the end, and switches lists when a scene of the other kind is entered.
class Music_System : public eng::Component {
public:
    std::vector<eng::ResourceRef> MusicsMenu;      // in playing order
    std::vector<eng::ResourceRef> MusicsGameplay;  // in playing order
    eng::Handle<eng::AudioSource> AS;
    Music_Manager::Scene_Type currentlyPlaying = Music_Manager::Scene_Type::Menu;
    eng::Handle<Music_Manager> MM;
    int Current_Gameplay = 0;
    int Current_Menu = 0;

    void Check_Music_Type_And_Respond();
    void Play_Menu_Music();
    void Play_Gameplay_Music();
    void Set_Next_Menu();
    void Set_Next_Gameplay();

    static void describe(eng::ClassBuilder<Music_System>& c);

protected:
    void on_first_frame() override;
    void on_after_load() override;
    void on_update() override;

private:
    void find_scene_manager();
    void play(const std::vector<eng::ResourceRef>& list, int& index);
};
