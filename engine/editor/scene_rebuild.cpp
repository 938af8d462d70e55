/*
 * Empties the world and builds a scene from text in its place, cleaning up again if the text is
 * bad.
 */
#include "engine/editor/scene_rebuild.h"

#include <vector>

#include "engine/scene/content_error.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_data.h"
#include "engine/scene/world.h"

namespace eng {

void clear_world(World& world) {
    std::vector<Object*> roots;
    for (Object* o : world.objects())
        if (o && !o->transform().parent() && !o->is_destroy_pending()) roots.push_back(o);
    // The roots are gathered first so that nothing is destroyed while the world's object list is
    // being walked.
    for (Object* o : roots) world.destroy_immediate(*o);
}

std::string rebuild_scene(World& world, const std::string& text) {
    clear_world(world);
    try {
        SceneData data = parse_scene(text, "edited scene", &world.resources());
        world.set_current_scene(0);
        build_scene(world, data);
        world.send_after_load();
    } catch (const ContentError& e) {
        // build_scene may have made some objects before it threw, and these must go too.
        clear_world(world);
        return e.what();
    }
    return "";
}

}  // namespace eng
