/*
 * Keeps a sound switch and the audio source on the same object in step. The stored choice is read
 * on the first frame, and each press flips it, applies it, and writes it back.
 */
#include "audio/audio_manager.h"

#include "audio/sound_switch.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

MG_COMPONENT(Audio_Manager) {
    c.state(MG_F(Audio_Enabled))
        .field(MG_F(Image_Button))
        .field(MG_F(Audio_ON))
        .field(MG_F(Audio_OFF))
        .op(MG_F(Switch_Audio_Status));
}

void Audio_Manager::play_own_source() {
    // A source that is already playing is left alone, so switching sound on does not restart its
    // clip. Switching off never stops the source; it only drops the global volume to 0.
    if (auto* source = object().get_component<eng::AudioSource>(); source && !source->is_playing())
        source->play();
}

void Audio_Manager::on_first_frame() {
    Audio_Enabled = sound_switch::stored_on(world());
    sound_switch::apply(world(), Audio_Enabled, Image_Button, Audio_ON, Audio_OFF);
    if (Audio_Enabled) play_own_source();
}

void Audio_Manager::Switch_Audio_Status() {
    Audio_Enabled = !Audio_Enabled;
    sound_switch::apply(world(), Audio_Enabled, Image_Button, Audio_ON, Audio_OFF);
    if (Audio_Enabled) play_own_source();
    sound_switch::store(world(), Audio_Enabled);
}
