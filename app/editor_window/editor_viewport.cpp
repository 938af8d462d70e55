/*
 * Gives the edit-mode viewport its own camera object and draws the world through it. Each draw
 * fetches that camera, creating it if needed and applying the current view, then collects a
 * packet, renders it and passes the renderer's errors on to the world. Framing merges the boxes of
 * the edited roots and changes only the view; the camera takes it up at the next fetch.
 */
#include "app/editor_window/editor_viewport.h"

#include <vector>

#include "app/editor_window/scene_picker.h"
#include "engine/editor/object_locator.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

eng::Camera* EditorViewport::camera(eng::World& world) {
    if (!world.edit_mode()) {
        // Left in place, this object would carry its MainCamera tag into play beside the game's
        // own camera.
        if (eng::Object* o = object_.get()) world.destroy_immediate(*o);
        return nullptr;
    }
    eng::Object* o = object_.get();
    if (!o) {
        o = &world.create_object("Editor Camera");
        o->set_tag("MainCamera");
        o->add_component<eng::Camera>();
        o->mark_survives_scene_change();
        object_ = o->handle();
    }
    auto* camera = o->get_component<eng::Camera>();
    view.apply(*camera);
    return camera;
}

void EditorViewport::draw(eng::World& world, eng::GlRenderer& renderer, int width, int height) {
    // The scene's cameras and interface are data here: the packet is the designer's view alone.
    eng::Camera* mine = camera(world);
    renderer.render(mine ? collector_.collect_view(world, *mine, width, height)
                         : collector_.collect(world, width, height));
    for (const std::string& e : renderer.take_errors()) world.report_content_error(e);
}

void EditorViewport::frame_scene(eng::World& world) {
    std::optional<ScenePicker::Box> all;
    for (eng::Object* root : eng::edited_roots(world))
        if (auto b = ScenePicker::bounds(*root)) {
            if (!all) all = b;
            all->min = {std::min(all->min.x, b->min.x), std::min(all->min.y, b->min.y),
                        std::min(all->min.z, b->min.z)};
            all->max = {std::max(all->max.x, b->max.x), std::max(all->max.y, b->max.y),
                        std::max(all->max.z, b->max.z)};
        }
    // When nothing is drawn there is no box, and the view stays where it was.
    if (all) view.frame(all->min, all->max);
}
