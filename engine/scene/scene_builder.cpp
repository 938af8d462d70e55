/*
 * Builds live objects from checked scene data in two passes inside one world batch. The first pass
 * creates each object, places it in the tree and adds its components with their enabled flags. The
 * second fills in the component fields, which may refer to any object of the same data by file id.
 */
#include "engine/scene/scene_builder.h"

#include "engine/scene/field_json.h"
#include "engine/scene/scene_data.h"
#include "engine/scene/world.h"

namespace eng {

std::vector<Object*> build_scene(World& world, const SceneData& data, Transform* parent,
                                 std::optional<RootPose> pose) {
    std::vector<Object*> created(data.objects.size(), nullptr);
    std::vector<Object*> roots;
    world.begin_batch();
    for (size_t i = 0; i < data.objects.size(); ++i) {
        const ObjectData& od = data.objects[i];
        // A parent must come before its children in `data.objects`: its slot in `created` is still
        // null until its own turn.
        Transform* p = od.parent >= 0 ? &created[od.parent]->transform() : parent;
        Object& o = world.create_object(od.name);
        // Inactive before it joins the tree, so nothing below it wakes up on the way.
        o.set_active(od.active);
        o.set_tag(od.tag);
        o.set_layer(od.layer);
        o.set_file_id(od.id);
        if (p) o.transform().set_parent(p, false);
        o.transform().set_local_position(od.position);
        o.transform().set_local_rotation(od.rotation);
        o.transform().set_local_scale(od.scale);
        if (od.parent < 0) {
            roots.push_back(&o);
            // A given pose replaces the position and rotation just set from the file, while the
            // saved scale stays.
            if (pose) o.transform().set_position_and_rotation(pose->position, pose->rotation);
        }
        for (const ComponentData& cd : od.components) {
            Component* c = o.add_component(*cd.cls);
            c->set_enabled(cd.enabled);
        }
        created[i] = &o;
    }
    auto by_id = [&](int64_t id) -> Object* {
        auto it = data.index_of_id.find(id);
        return it == data.index_of_id.end() ? nullptr : created[it->second];
    };
    // Fields wait for this second pass because a reference may name an object later in the file.
    for (size_t i = 0; i < data.objects.size(); ++i) {
        const auto& comps = data.objects[i].components;
        const auto& live = created[i]->components();
        for (size_t k = 0; k < comps.size(); ++k) {
            if (!comps[k].fields) continue;
            const nlohmann::json fields = unpack_field_values(*comps[k].fields);
            // The lookup result is dereferenced directly, so each key must already be known to
            // name a field of the class, as read_object checks.
            for (auto it = fields.begin(); it != fields.end(); ++it)
                read_field(*comps[k].cls->find_field(it.key()), *live[k], it.value(), by_id);
        }
    }
    world.end_batch();
    return roots;
}

}  // namespace eng
