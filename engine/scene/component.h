#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/collision.h"
#include "engine/scene/entity.h"
#include "engine/scene/handle.h"

namespace eng {

class ClassInfo;
template <class T>
class ClassBuilder;
class Object;
class Transform;
class World;

// Base of every behaviour attached to a scene object. The world calls the protected hooks at the
// lifecycle moments, in this order on a scene load: on_create for every new object, on_after_load
// for new and surviving objects, then on_first_frame before the component's first on_update.
// Per frame: physics steps (each followed by trigger and collision events), on_update, delayed
// calls and routines, on_late_update. A disabled component, or one on an inactive object, gets
// no per-frame calls. Constructors must not touch the world: the registry builds throwaway
// instances to learn field defaults.
class Component : public Entity {
public:
    virtual ~Component() = default;

    Object& object() const { return *object_; }
    Transform& transform() const;
    World& world() const;
    const ClassInfo& class_info() const { return *class_info_; }
    const std::string& type_name() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    bool is_active_and_enabled() const;

    // Calls the registered operation `op` of this component after `delay` seconds of scaled
    // time (then every `interval` seconds when repeating). The call runs even while the component
    // is disabled or its object inactive, and dies with the component. An unknown name is logged
    // as an error naming class and operation, and nothing is scheduled.
    void invoke(std::string_view op, float delay);
    void invoke_repeating(std::string_view op, float delay, float interval);
    void cancel_invoke(std::string_view op);
    void cancel_invoke();  // every pending call of this component
    bool is_invoking(std::string_view op) const;

    // A routine stepped once per frame, after on_update, until `step` returns false. It stops when
    // the component dies or its object is deactivated. Runs whatever the time scale.
    void start_routine(std::function<bool()> step);
    void stop_routines();

    Handle<Component> handle() { return Handle<Component>(this); }

protected:
    friend class World;
    friend class Object;
    virtual void on_create() {}
    virtual void on_enable() {}
    virtual void on_after_load() {}
    virtual void on_first_frame() {}
    virtual void on_physics_step() {}
    virtual void on_update() {}
    virtual void on_late_update() {}
    virtual void on_trigger_enter(Component& /*other_collider*/) {}
    virtual void on_trigger_exit(Component& /*other_collider*/) {}
    virtual void on_collision_begin(const Collision& /*collision*/) {}
    virtual void on_disable() {}
    virtual void on_destroy() {}

private:
    Object* object_ = nullptr;
    const ClassInfo* class_info_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;       // on_create has run
    bool started_ = false;       // on_first_frame has run
    bool live_enabled_ = false;  // on_enable delivered and on_disable not yet
    bool destroying_ = false;
    bool ended_ = false;  // on_destroy delivered
};

}  // namespace eng
