#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/entity.h"
#include "engine/scene/handle.h"
#include "engine/scene/transform.h"

namespace eng {

class World;
class ClassInfo;

// The registration of a declared component class; throws std::logic_error for one never declared.
const ClassInfo& class_of(std::type_index type);

// Which loaded scene an object belongs to. Objects marked to survive scene changes live in the
// surviving set instead of a scene.
inline constexpr int kSurvivingScene = -1;

// A node of the scene graph: name, tag, layer, active flag, transform, components, children.
// Created and destroyed only through the World, which owns it.
class Object : public Entity {
public:
    Object(World& world, std::string name);
    ~Object();

    World& world() const { return world_; }
    Handle<Object> handle() { return Handle<Object>(this); }

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }
    // Layer 0..31; physics ray casts mask by layer.
    int layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer; }

    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    // Activating delivers on_create (first time) and on_enable to the components of every object
    // of the subtree that becomes active; deactivating delivers on_disable.
    void set_active(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Scene this object belongs to (its root's), or kSurvivingScene.
    int scene() const;
    // Moves the object's whole tree (from its root) into the surviving set.
    void mark_survives_scene_change();
    // Queued by World::destroy, itself or through an ancestor: it goes at the end of the frame.
    bool is_destroy_pending() const;
    // The id the object had in its scene file (-1 when made at run time); saving keeps it, so
    // references and diffs stay stable.
    int64_t file_id() const { return file_id_; }
    void set_file_id(int64_t id) { file_id_ = id; }

    template <class T>
    T* add_component() {
        return static_cast<T*>(add_component(class_of(typeid(T))));
    }
    // nullptr when the class cannot be made, when this object is being destroyed, or when the
    // new component's on_create destroyed it (or this object) at once.
    Component* add_component(const ClassInfo& cls);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* get_component() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
        return nullptr;
    }
    Component* get_component(const ClassInfo& cls) const;
    template <class T>
    std::vector<T*> get_components() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
        return out;
    }
    // Depth-first over this object and its descendants, skipping inactive ones unless asked.
    template <class T>
    T* get_component_in_children(bool include_inactive = false) {
        auto all = get_components_in_children<T>(include_inactive);
        return all.empty() ? nullptr : all.front();
    }
    template <class T>
    std::vector<T*> get_components_in_children(bool include_inactive = false) {
        std::vector<T*> out;
        collect<T>(*this, include_inactive, out);
        return out;
    }

private:
    friend class World;
    friend class Transform;
    template <class T>
    static void collect(Object& o, bool include_inactive, std::vector<T*>& out) {
        if (!include_inactive && !o.active_in_hierarchy_) return;
        for (T* t : o.get_components<T>()) out.push_back(t);
        for (Transform* c : o.transform_.children()) collect<T>(c->object(), include_inactive, out);
    }
    void on_parent_changed();

    World& world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_self_ = true;
    bool active_in_hierarchy_ = false;  // set by the world once the object is placed
    bool destroy_pending_ = false;      // this object itself was queued (its subtree goes with it)
    bool destroying_ = false;  // being destroyed now, or already dead and waiting to be freed
    int scene_ = 0;
    int64_t file_id_ = -1;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace eng
