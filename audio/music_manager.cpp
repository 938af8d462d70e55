#include "audio/music_manager.h"

#include "audio/sound_switch.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"

void Music_Manager::describe(eng::ClassBuilder<Music_Manager>& c) {
    c.field("MS_Prefab", &Music_Manager::MS_Prefab)
        .field("Audio_Enabled", &Music_Manager::Audio_Enabled)
        .field("Image_Button", &Music_Manager::Image_Button)
        .field("Audio_ON", &Music_Manager::Audio_ON)
        .field("Audio_OFF", &Music_Manager::Audio_OFF)
        .field("SceneType", &Music_Manager::SceneType)
        .op("Switch_Audio_Status", &Music_Manager::Switch_Audio_Status);
}

void Music_Manager::on_first_frame() {
    if (!MusicExist) {
        MusicExist = true;
        if (!MS_Prefab.name.empty()) world().resources().instantiate_at_own_pose(world(), MS_Prefab.name);
    }
    Audio_Enabled = sound_switch::stored_on(world());
    sound_switch::apply(world(), Audio_Enabled, Image_Button, Audio_ON, Audio_OFF);
}

void Music_Manager::Switch_Audio_Status() {
    Audio_Enabled = !Audio_Enabled;
    sound_switch::apply(world(), Audio_Enabled, Image_Button, Audio_ON, Audio_OFF);
    sound_switch::store(world(), Audio_Enabled);
}
