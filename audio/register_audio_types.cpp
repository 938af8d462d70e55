/*
 * Enters the game's three sound components in the global registry, each under the name of its
 * class.
 */
#include "audio/register_audio_types.h"

#include "audio/audio_manager.h"
#include "audio/music_manager.h"
#include "audio/music_system.h"
#include "engine/scene/registry.h"

void register_game_audio_types() {
    auto& r = eng::Registry::global();
    r.add<Music_Manager>("Music_Manager");
    r.add<Audio_Manager>("Audio_Manager");
    r.add<Music_System>("Music_System");
}
