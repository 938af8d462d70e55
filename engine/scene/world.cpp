#include "engine/scene/world.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/free_heap.h"
#include "engine/core/log.h"
#include "engine/scene/object_cloner.h"
#include "engine/scene/registry.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"

namespace eng {

namespace {
// Worlds by id, so a handle outliving its world resolves to nothing instead of dangling.
std::vector<World*>& world_table() {
    static std::vector<World*> table{nullptr};  // id 0 is "no world"
    return table;
}
}  // namespace

Entity* HandleBase::resolve() const {
    World* w = World::from_id(world_id);
    return w ? w->resolve(slot, generation) : nullptr;
}

World::World(WorldServices services)
    : id_(static_cast<uint32_t>(world_table().size())), services_(services) {
    world_table().push_back(this);
    scenes_ = std::make_unique<SceneManager>(*this);
    resources_ = std::make_unique<Resources>();
}

World::~World() {
    // Tear down like a quit: every component hears on_disable and on_destroy.
    std::vector<Object*> roots;
    for (Object* o : objects_)
        if (o && !o->transform().parent()) roots.push_back(o);
    destroy_now(roots);
    world_table()[id_] = nullptr;
}

World::DispatchScope::DispatchScope(World& world) : world_(world) {
    ++world_.dispatch_depth_;
}

World::DispatchScope::~DispatchScope() {
    if (--world_.dispatch_depth_ == 0) world_.free_dead();
}

void World::free_dead() {
    // A destructor could in principle destroy more; take the lists until they stay empty.
    while (!dead_components_.empty() || !dead_objects_.empty()) {
        auto components = std::move(dead_components_);
        dead_components_.clear();
        auto objects = std::move(dead_objects_);
        dead_objects_.clear();
        components.clear();  // before their objects, which they point to
        objects.clear();
    }
}

World* World::from_id(uint32_t id) {
    auto& t = world_table();
    return id < t.size() ? t[id] : nullptr;
}

Entity* World::resolve(uint32_t slot, uint32_t generation) const {
    if (slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[slot];
    return s.generation == generation ? s.entity : nullptr;
}

void World::attach(Entity& e) {
    uint32_t slot;
    if (!free_slots_.empty()) {
        slot = free_slots_.back();
        free_slots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[slot].entity = &e;
    e.world_id_ = id_;
    e.slot_ = slot;
    e.generation_ = slots_[slot].generation;
}

void World::release(Entity& e) {
    Slot& s = slots_[e.slot_];
    s.entity = nullptr;
    ++s.generation;
    free_slots_.push_back(e.slot_);
}

// --- objects ---------------------------------------------------------------------------------

Object& World::create_object(std::string name, Transform* parent) {
    auto object = std::make_unique<Object>(*this, std::move(name));
    Object& o = *object;
    attach(o);
    if (owned_.size() <= o.slot()) owned_.resize(o.slot() + 1);
    owned_[o.slot()] = std::move(object);
    objects_.push_back(&o);
    ++live_objects_;
    if (parent)
        o.transform_.set_parent(parent, false);  // also refreshes the active state
    else
        refresh_active(o);
    return o;
}

void World::register_component(Component& c) {
    attach(c);
    components_.push_back(&c);
    if (c.object().active_in_hierarchy()) {
        if (batch_depth_ > 0)
            batch_pending_.push_back(Handle<Component>(&c));
        else
            activate_component(c);
    }
}

bool World::set_edit_mode(bool on) {
    if (on == edit_mode_) return true;
    if (on) {
        for (const Component* c : components_)
            if (c && c->created_ && !c->destroying_ && !c->class_info().runs_in_editor())
                return false;
        edit_mode_ = true;
        return true;
    }
    edit_mode_ = false;
    begin_batch();
    for (Component* c : components_)
        if (c && !c->destroying_ && c->object().active_in_hierarchy())
            batch_pending_.push_back(Handle<Component>(c));
    end_batch();
    return true;
}

void World::activate_component(Component& c) {
    // The scope keeps `c` readable when a hook destroys it, or its object, at once.
    DispatchScope scope(*this);
    if (c.destroying_) return;
    if (edit_mode_ && !c.class_info().runs_in_editor()) return;  // scene data until play
    if (!c.created_) {
        c.created_ = true;
        c.on_create();
        // on_create may have deactivated the object or disabled or destroyed the component.
        if (c.destroying_ || !c.object().active_in_hierarchy()) return;
    }
    if (c.enabled_ && !c.live_enabled_) {
        c.live_enabled_ = true;
        c.on_enable();
        if (!c.started_ && !c.destroying_) pending_start_.push_back(Handle<Component>(&c));
    }
}

void World::deactivate_component(Component& c) {
    DispatchScope scope(*this);
    if (c.live_enabled_) {
        c.live_enabled_ = false;
        c.on_disable();
        if (c.destroying_) return;  // on_disable destroyed it: its routines went with it
    }
    if (!c.object().active_in_hierarchy()) delayed_.stop_routines(c);
}

void World::refresh_active(Object& root) {
    DispatchScope scope(*this);
    // Recompute the subtree's effective state first, then notify: a hook that changes the
    // hierarchy again starts its own refresh over a consistent tree.
    std::vector<Handle<Object>> changed;
    std::vector<Object*> stack{&root};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        Transform* p = o->transform_.parent();
        bool now = o->active_self_ && (!p || p->object().active_in_hierarchy_);
        if (now != o->active_in_hierarchy_) {
            o->active_in_hierarchy_ = now;
            changed.push_back(Handle<Object>(o));
        } else if (o != &root) {
            continue;  // unchanged: its subtree is unchanged too
        }
        const auto& kids = o->transform_.children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->object());
    }
    for (const Handle<Object>& alive : changed) {
        Object* o = alive.get();
        if (!o) continue;
        const bool target = o->active_in_hierarchy_;
        // A copy of the list: a component destroyed at once leaves it, and indexing the live list
        // would skip its neighbour. Components added meanwhile were handled when they were added.
        const std::vector<Component*> list = components_of(*o);
        for (Component* each : list) {
            // A hook flipped the state again; that flip delivered its own calls.
            if (!alive || o->active_in_hierarchy_ != target) break;
            Component& c = *each;
            if (c.destroying_) continue;
            if (!target) {
                deactivate_component(c);
            } else if (batch_depth_ > 0 && !c.created_) {
                batch_pending_.push_back(Handle<Component>(&c));
            } else {
                activate_component(c);
            }
        }
    }
}

void World::begin_batch() {
    ++batch_depth_;
}

void World::end_batch() {
    if (--batch_depth_ > 0) return;
    DispatchScope scope(*this);
    // Components added by on_create of this batch join its tail and run in the same pass.
    for (size_t i = 0; i < batch_pending_.size(); ++i) {
        Component* c = batch_pending_[i].get();
        if (c && c->object().active_in_hierarchy()) activate_component(*c);
    }
    batch_pending_.clear();
}

void World::send_after_load() {
    DispatchScope scope(*this);
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->created_ && !c->destroying_ && c->object().active_in_hierarchy())
            c->on_after_load();
    }
}

void World::destroy(Object& object) {
    if (object.destroy_pending_) return;
    object.destroy_pending_ = true;  // the subtree is taken as it stands at the end of the frame
    destroy_queue_.push_back(Handle<Object>(&object));
}

void World::destroy(Component& component) {
    destroy_component_queue_.push_back(Handle<Component>(&component));
}

void World::destroy_immediate(Object& object) {
    destroy_now(object);
}
void World::destroy_immediate(Component& component) {
    destroy_component_now(component);
}

void World::destroy_now(Object& object) {
    Object* root = &object;
    destroy_now(std::span<Object* const>(&root, 1));
}

void World::destroy_now(std::span<Object* const> roots) {
    DispatchScope scope(*this);
    // Collect the subtrees, deliver the hooks, then unlink: hooks see the whole trees still
    // intact. What a hook is already destroying (this object again, or a part of it) is skipped.
    std::vector<Handle<Object>> subtree;
    std::vector<Object*> stack;
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if (!(*it)->destroying_) stack.push_back(*it);
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->destroying_ = true;
        o->destroy_pending_ = true;
        subtree.push_back(Handle<Object>(o));
        const auto& kids = o->transform_.children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (!(*it)->object().destroying_) stack.push_back(&(*it)->object());
    }
    if (subtree.empty()) return;
    for (auto& h : subtree)
        if (Object* o = h.get())
            for (auto& c : o->components_) c->destroying_ = true;
    // Index loops: no component leaves a dying object before the unlinking below (destroying
    // one again is refused), while one added by a hook gets its end too.
    for (auto& h : subtree)
        if (Object* o = h.get())
            for (size_t i = 0; i < o->components_.size(); ++i) disable_dying(*o->components_[i]);
    for (auto& h : subtree)
        if (Object* o = h.get())
            for (size_t i = 0; i < o->components_.size(); ++i) end_dying(*o->components_[i]);

    // The world's lists lose the dead in one sweep each: searching them once per object made
    // unloading a 5,000-object scene quadratic (tens of milliseconds).
    std::vector<Object*> dying;  // children before their parents
    std::unordered_set<const Entity*> gone;
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        Object* o = it->get();
        if (!o) continue;
        dying.push_back(o);
        gone.insert(o);
        for (auto& c : o->components_) gone.insert(c.get());
    }
    for (Object*& o : objects_)
        if (o && gone.count(o)) o = nullptr;
    for (Component*& c : components_)
        if (c && gone.count(c)) c = nullptr;
    for (Object* o : dying) {
        for (auto& c : o->components_) {
            delayed_.cancel_all(*c);
            delayed_.stop_routines(*c);
            release(*c);
            dead_components_.push_back(std::move(c));
        }
        o->components_.clear();
        if (Transform* p = o->transform_.parent()) {
            // A parent that dies too goes whole; only a surviving one must let go of the child.
            if (!gone.count(&p->object())) {
                auto& siblings = p->children_;
                siblings.erase(std::find(siblings.begin(), siblings.end(), &o->transform_));
            }
            o->transform_.parent_ = nullptr;
        }
        --live_objects_;
        uint32_t slot = o->slot();
        release(*o);
        dead_objects_.push_back(std::move(owned_[slot]));
    }
    needs_compaction_ = true;
}

void World::disable_dying(Component& c) {
    c.destroying_ = true;
    if (c.live_enabled_) {
        c.live_enabled_ = false;
        c.on_disable();
    }
}

void World::end_dying(Component& c) {
    if (c.created_ && !c.ended_) {
        c.ended_ = true;
        c.on_destroy();
    }
}

std::vector<Component*> World::components_of(const Object& o) {
    std::vector<Component*> list;
    list.reserve(o.components_.size());
    for (const auto& c : o.components_) list.push_back(c.get());
    return list;
}

void World::destroy_component_now(Component& c) {
    // Already on its way out: destroyed again from its own on_disable/on_destroy, or part of an
    // object being destroyed.
    if (c.destroying_ || !resolve(c.slot(), c.generation())) return;
    DispatchScope scope(*this);
    disable_dying(c);
    // on_disable may have destroyed the whole object at once, which finished this one too.
    if (!resolve(c.slot(), c.generation())) return;
    end_dying(c);
    if (!resolve(c.slot(), c.generation())) return;
    delayed_.cancel_all(c);
    delayed_.stop_routines(c);
    auto pos = std::find(components_.begin(), components_.end(), &c);
    if (pos != components_.end()) *pos = nullptr;
    needs_compaction_ = true;
    Object& o = c.object();
    release(c);
    auto it = std::find_if(o.components_.begin(), o.components_.end(),
                           [&](const auto& p) { return p.get() == &c; });
    if (it != o.components_.end()) {
        dead_components_.push_back(std::move(*it));
        o.components_.erase(it);
    }
}

Object& World::instantiate(Object& original, Vec3 position, Quat rotation, Transform* parent) {
    return ObjectCloner(*this).clone(original, position, rotation, parent);
}

Object* World::find_with_tag(std::string_view tag) const {
    for (Object* o : objects_)
        if (o && o->active_in_hierarchy_ && !o->is_destroy_pending() && o->tag_ == tag) return o;
    return nullptr;
}

std::vector<Object*> World::find_all_with_tag(std::string_view tag) const {
    std::vector<Object*> out;
    for (Object* o : objects_)
        if (o && o->active_in_hierarchy_ && !o->is_destroy_pending() && o->tag_ == tag)
            out.push_back(o);
    return out;
}

Object* World::find(std::string_view name) const {
    for (Object* o : objects_)
        if (o && o->active_in_hierarchy_ && !o->is_destroy_pending() && o->name_ == name) return o;
    return nullptr;
}

Component* World::find_first_component(const ClassInfo& cls, bool include_inactive) const {
    for (Component* c : components_)
        if (findable(c, include_inactive) && c->class_info().is_a(cls)) return c;
    return nullptr;
}

void World::unload_scene_objects() {
    std::vector<Object*> roots;
    for (Object* o : objects_)
        if (o && !o->transform_.parent() && o->scene_ != kSurvivingScene) roots.push_back(o);
    destroy_now(roots);
}

void World::report_content_error(const std::string& message) {
    ++content_errors_;
    log().error(message);
}

// --- frame -----------------------------------------------------------------------------------

template <class Fn>
void World::for_each_running(Fn&& fn) {
    // Index loop over the size at the start: components added meanwhile wait for their first
    // frame; entries nulled by an immediate destruction are skipped.
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->live_enabled_ && !c->destroying_) fn(*c);
    }
}

void World::run_first_frames() {
    // Starting may create components that want starting too; take them in the same pass.
    for (size_t i = 0; i < pending_start_.size(); ++i) {
        Component* c = pending_start_[i].get();
        if (!c || c->started_ || !c->live_enabled_ || c->destroying_) continue;
        c->started_ = true;
        c->on_first_frame();
    }
    pending_start_.clear();
}

void World::run_physics_steps() {
    const float dt = time_.fixed_delta;
    if (dt <= 0.0f || time_.delta <= 0.0f) return;
    physics_accumulator_ += time_.delta;
    const int max_steps = std::max(1, static_cast<int>(std::ceil(time_.maximum_delta / dt)));
    int steps = 0;
    // A small tolerance keeps 1/60 s frames from drifting into an extra step by rounding.
    while (physics_accumulator_ >= dt - 1e-7 && steps < max_steps) {
        physics_accumulator_ -= dt;
        ++steps;
        time_.in_physics_step = true;
        for_each_running([](Component& c) { c.on_physics_step(); });
        for (WorldSystem* s : std::vector<WorldSystem*>(systems_)) s->physics_step(*this, dt);
        time_.in_physics_step = false;
        run_first_frames();
    }
    if (steps == max_steps && physics_accumulator_ >= dt) physics_accumulator_ = 0.0;
}

void World::step_frame(float real_dt) {
    // Everything destroyed at once during the frame stays readable until it ends: systems,
    // delayed calls and interface handlers may still hold it up the stack.
    DispatchScope scope(*this);
    time_.real_time_since_startup += real_dt;
    time_.unscaled_delta = std::clamp(real_dt, 0.0f, time_.maximum_delta);
    time_.delta = time_.unscaled_delta * std::max(0.0f, time_.time_scale);
    time_.time += time_.delta;

    for (WorldSystem* s : std::vector<WorldSystem*>(systems_)) s->frame_begin(*this);
    const uint64_t built = scenes_->scenes_built();
    scenes_->update();
    // Nothing up the stack holds a piece of the scene just unloaded: free it before the next one
    // grows, so a load never holds two scenes' objects at once.
    if (dispatch_depth_ == 1) {
        free_dead();
        if (scenes_->scenes_built() != built) release_free_heap();
    }
    run_first_frames();
    if (!edit_mode_) run_physics_steps();
    for (WorldSystem* s : std::vector<WorldSystem*>(systems_)) s->before_update(*this);
    run_first_frames();
    for_each_running([](Component& c) { c.on_update(); });
    if (time_.delta > 0.0f && !edit_mode_) delayed_.run_due(time_.time);
    delayed_.run_routines();
    for_each_running([](Component& c) { c.on_late_update(); });
    flush_destroyed();
    for (WorldSystem* s : std::vector<WorldSystem*>(systems_)) s->frame_end(*this);
    ++time_.frame_count;
}

void World::flush_destroyed() {
    // Destruction can queue more destruction (on_destroy hooks); drain until quiet.
    while (!destroy_queue_.empty() || !destroy_component_queue_.empty()) {
        auto components = std::move(destroy_component_queue_);
        destroy_component_queue_.clear();
        for (auto& h : components)
            if (Component* c = h.get()) destroy_component_now(*c);
        auto objects = std::move(destroy_queue_);
        destroy_queue_.clear();
        for (auto& h : objects)
            if (Object* o = h.get()) destroy_now(*o);
    }
    if (needs_compaction_) compact();
}

void World::compact() {
    std::erase(objects_, nullptr);
    std::erase(components_, nullptr);
    needs_compaction_ = false;
}

void World::add_system(WorldSystem* system) {
    systems_.push_back(system);
}
void World::remove_system(WorldSystem* system) {
    std::erase(systems_, system);
}

// --- events ----------------------------------------------------------------------------------

namespace {
// Collision messages reach every live component of an active object, enabled or not, as the
// platform the game was designed on does; a component that should ignore them checks itself.
// The caller holds a DispatchScope, so the copied list stays readable whatever the hooks destroy.
template <class Fn>
void deliver(Object& target, const std::vector<Component*>& list, Fn&& fn) {
    Handle<Object> alive(&target);
    for (Component* c : list) {
        if (!alive) return;
        fn(*c);
    }
}
}  // namespace

void World::send_trigger_enter(Object& target, Component& other) {
    if (!target.active_in_hierarchy()) return;
    DispatchScope scope(*this);
    Handle<Component> o(&other);
    deliver(target, components_of(target), [&](Component& c) {
        if (c.created_ && !c.destroying_ && o) c.on_trigger_enter(other);
    });
}

void World::send_trigger_exit(Object& target, Component& other) {
    if (!target.active_in_hierarchy()) return;
    DispatchScope scope(*this);
    Handle<Component> o(&other);
    deliver(target, components_of(target), [&](Component& c) {
        if (c.created_ && !c.destroying_ && o) c.on_trigger_exit(other);
    });
}

void World::send_collision_begin(Object& target, const Collision& collision) {
    if (!target.active_in_hierarchy()) return;
    DispatchScope scope(*this);
    // Once a handler has destroyed the other side, the rest are told nothing about a dead thing.
    Handle<Component> other(collision.collider);
    const bool had_other = collision.collider != nullptr;
    deliver(target, components_of(target), [&](Component& c) {
        if (c.created_ && !c.destroying_ && (!had_other || other)) c.on_collision_begin(collision);
    });
}

}  // namespace eng
