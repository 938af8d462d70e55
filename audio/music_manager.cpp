/*
 * Creates the run's music player from the first scene that has this component, then acts as that
 * scene's sound switch. The switch state is read from the settings on the first frame and written
 * back only on a press.
 */
#include "audio/music_manager.h"

#include "audio/sound_switch.h"
#include "engine/scene/registry.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"

MG_COMPONENT(Music_Manager) {
    c.field(MG_F(MS_Prefab))
        .state(MG_F(Audio_Enabled))
        .field(MG_F(Image_Button))
        .field(MG_F(Audio_ON))
        .field(MG_F(Audio_OFF))
        .field(MG_F(SceneType))
        .range(0, 1)
        .op(MG_F(Switch_Audio_Status));
}

void Music_Manager::on_first_frame() {
    // The flag is shared by the whole class, so the managers of later scenes skip this block and
    // no second player appears. It is set even when MS_Prefab is empty.
    if (!MusicExist) {
        MusicExist = true;
        if (!MS_Prefab.name.empty())
            world().resources().instantiate_at_own_pose(world(), MS_Prefab.name);
    }
    Audio_Enabled = sound_switch::stored_on(world());
    sound_switch::apply(world(), Audio_Enabled, Image_Button, Audio_ON, Audio_OFF);
}

void Music_Manager::Switch_Audio_Status() {
    Audio_Enabled = !Audio_Enabled;
    sound_switch::apply(world(), Audio_Enabled, Image_Button, Audio_ON, Audio_OFF);
    sound_switch::store(world(), Audio_Enabled);
}
