/*
 * Carries out a sound choice for both switch components: the settings hold it between runs, the
 * audio system makes it heard, and the button's sprite shows it.
 */
#include "audio/sound_switch.h"

#include "engine/audio/audio_system.h"
#include "engine/scene/world.h"
#include "game_core/saved_keys.h"

namespace sound_switch {

bool stored_on(eng::World& world) { return saved_keys::read(world.settings(), saved_keys::Audio_Status) == 1; }

void apply(eng::World& world, bool on, const eng::Handle<eng::Image>& button, const eng::ResourceRef& on_sprite,
           const eng::ResourceRef& off_sprite) {
    if (auto* audio = world.find_system<eng::AudioSystem>()) audio->set_global_volume(on ? 1.0f : 0.0f);
    // A scene without a button is fine: the volume is set all the same.
    if (eng::Image* image = button.get()) image->sprite = on ? on_sprite : off_sprite;
}

void store(eng::World& world, bool on) { saved_keys::write(world.settings(), saved_keys::Audio_Status, on ? 1 : 0); }

float global_volume(eng::World& world) {
    auto* audio = world.find_system<eng::AudioSystem>();
    // Answering 1 without an audio system lets Music_System treat the sound as switched on.
    return audio ? audio->global_volume() : 1.0f;
}

}  // namespace sound_switch
