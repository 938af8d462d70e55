#pragma once
#include "engine/audio/audio_source.h"
#include "engine/scene/field_types.h"
#include "engine/scene/handle.h"

namespace eng {
class World;
}

namespace template_copy {

// Copies a sound template into the scene at the origin with no rotation and returns the audio
// source it carries; an empty name or a template without one gives an empty handle (a missing
// template is reported by the resources as a content error).
eng::Handle<eng::AudioSource> audio_source(eng::World& world, const eng::ResourceRef& sound_template);

}  // namespace template_copy
