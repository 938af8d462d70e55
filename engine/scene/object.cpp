#include "engine/scene/object.h"

#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace eng {

Object::Object(World& world, std::string name)
    : world_(world), name_(std::move(name)), scene_(world.current_scene()), transform_(*this) {}

Object::~Object() = default;

bool Object::is_destroy_pending() const {
    // Asked of the ancestors rather than stamped on the subtree, so a child moved out of a
    // doomed parent before the end of the frame lives on and can still be destroyed.
    for (const Transform* t = &transform_; t; t = t->parent())
        if (t->object().destroy_pending_) return true;
    return false;
}

void Object::set_active(bool active) {
    if (active_self_ == active) return;
    active_self_ = active;
    world_.refresh_active(*this);
}

int Object::scene() const {
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    return t->object().scene_;
}

void Object::mark_survives_scene_change() {
    Transform* root = transform_.root();
    root->object().scene_ = kSurvivingScene;
}

Component* Object::add_component(const ClassInfo& cls) {
    if (destroying_) return nullptr;  // it would die unseen with its object
    auto component = cls.create();
    if (!component) return nullptr;
    Component* raw = component.get();
    raw->object_ = this;
    raw->class_info_ = &cls;
    components_.push_back(std::move(component));
    // Keeps `raw` (and this object) readable when on_create destroys either at once.
    World::DispatchScope scope(world_);
    world_.register_component(*raw);
    return raw->destroying_ ? nullptr : raw;
}

Component* Object::get_component(const ClassInfo& cls) const {
    for (const auto& c : components_)
        if (!c->destroying_ && c->class_info().is_a(cls)) return c.get();
    return nullptr;
}

void Object::on_parent_changed() {
    world_.refresh_active(*this);
}

}  // namespace eng
