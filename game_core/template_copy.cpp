/*
 * Instantiates a sound template and searches the copy for its audio source, inactive children
 * included. An unset name returns early, before the resources are asked for anything.
 */
#include "game_core/template_copy.h"

#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"

namespace template_copy {

eng::Handle<eng::AudioSource> audio_source(eng::World& world, const eng::ResourceRef& sound_template) {
    if (sound_template.name.empty()) return {};
    eng::Object* copy = world.resources().instantiate(world, sound_template.name, eng::Vec3{}, eng::Quat{});
    return copy ? copy->get_component_in_children<eng::AudioSource>(true) : nullptr;
}

}  // namespace template_copy
