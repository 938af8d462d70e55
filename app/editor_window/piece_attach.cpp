/*
 * Extends a track by one piece, placed at the exit marker of an existing piece. The marker and the
 * template are checked before anything is created, so those failures leave the world untouched.
 * Parenting, naming and listing follow only once the copy has proved sound.
 */
#include "app/editor_window/piece_attach.h"

#include "authoring/my_ends.h"
#include "authoring/my_track_objs.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"

std::string attach_piece(eng::World& world, const std::string& template_name, eng::Object& after,
                         std::string name) {
    auto* ends = after.get_component<My_Ends>();
    eng::Object* marker = ends && !ends->Ends.empty() ? ends->Ends[0].get() : nullptr;
    if (!marker) return "'" + after.name() + "' has no exit marker (My_Ends entry 0)";
    eng::Transform* root = after.transform().parent();
    My_Track_Objs* list = root ? root->object().get_component<My_Track_Objs>() : nullptr;
    if (!world.resources().exists(template_name))
        return "no template named '" + template_name + "'";
    // Loading problems show up as a rise in this count, so it is read before instantiating; a copy
    // that raised it is destroyed again.
    const size_t errors = world.content_error_count();
    const eng::Transform& at = marker->transform();
    eng::Object* copy =
        world.resources().instantiate(world, template_name, at.position(), at.rotation());
    if (!copy || world.content_error_count() > errors) {
        if (copy) world.destroy_immediate(*copy);
        return "template '" + template_name + "' is broken";
    }
    if (root) copy->transform().set_parent(root, true);
    // With 4 pieces listed, template "Ramp" becomes "5_Ramp"; the size is read before the copy
    // joins the list.
    if (name.empty())
        name =
            list ? std::to_string(list->My_Objs.size() + 1) + "_" + template_name : template_name;
    copy->set_name(name);
    if (list) list->My_Objs.push_back(copy);
    return "";
}
