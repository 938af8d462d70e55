/*
 * Adds AudioSource, under that same name, to the global component registry.
 */
#include "engine/audio/register_audio_types.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/registry.h"

namespace eng {

void register_audio_types() {
    Registry::global().add<AudioSource>("AudioSource");
}

}  // namespace eng
