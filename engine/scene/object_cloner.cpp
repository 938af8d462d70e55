/*
 * Clones an object tree in two passes between begin_batch and end_batch. copy_tree first builds
 * objects and components, noting sources and copies in map_ and components_; clone then copies the
 * fields, sending references through map_. The passes must stay apart, because a field may refer
 * to an object copied later, such as a child.
 */
#include "engine/scene/object_cloner.h"

#include "engine/scene/field_codec.h"
#include "engine/scene/world.h"

namespace eng {

Object& ObjectCloner::copy_tree(Object& source, Transform* parent) {
    // Children are snapshot before the copy exists: the copy may be placed under the source
    // itself and must not copy itself in turn.
    const std::vector<Transform*> kids = source.transform().children();
    Object& copy = world_.create_object(source.name());
    copy.set_active(source.active_self());
    copy.set_tag(source.tag());
    copy.set_layer(source.layer());
    // Parent first, so the local values set next are relative to it and are not altered by the
    // attachment.
    if (parent) copy.transform().set_parent(parent, false);
    copy.transform().set_local_position(source.transform().local_position());
    copy.transform().set_local_rotation(source.transform().local_rotation());
    copy.transform().set_local_scale(source.transform().local_scale());
    map_[&source] = &copy;
    for (const auto& c : source.components()) {
        // A component that cannot be created stays out of map_, so references to it keep pointing
        // at the original.
        if (c->class_info().creatable()) {
            Component* n = copy.add_component(c->class_info());
            n->set_enabled(c->enabled());
            map_[c.get()] = n;
            components_.emplace_back(c.get(), n);
        }
    }
    for (Transform* k : kids) copy_tree(k->object(), &copy.transform());
    return copy;
}

Object& ObjectCloner::clone(Object& original, Vec3 position, Quat rotation, Transform* parent) {
    world_.begin_batch();
    Object& root = copy_tree(original, parent);
    // Replaces the position and rotation copy_tree took from the source; the local scale stays.
    root.transform().set_position_and_rotation(position, rotation);
    auto remap = [this](Entity* e) -> Entity* {
        auto it = map_.find(e);
        return it == map_.end() ? e : it->second;
    };
    for (auto [src, dst] : components_)
        for (const FieldInfo& f : src->class_info().fields()) copy_field(f, *src, *dst, remap);
    world_.end_batch();
    return root;
}

}  // namespace eng
