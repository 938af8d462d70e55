#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "engine/scene/delayed_calls.h"
#include "engine/scene/object.h"
#include "engine/scene/time_state.h"
#include "engine/scene/world_system.h"

namespace eng {

class InputState;
class Log;
class Random;
class Resources;
class SceneManager;
class SettingsStore;

// The engine services the world hands to components. The world does not own them; each must
// outlive it. References, so a world without one of them does not compile.
struct WorldServices {
    Log& log;
    Random& random;
    SettingsStore& settings;
    InputState& input;
};

// Owns every live scene object, runs the lifecycle and the frame, and resolves weak handles.
// Structural changes during a traversal are safe: destroy() takes effect at the end of the frame,
// objects and components created during a frame get their first frame before their first update.
class World {
public:
    explicit World(WorldServices services);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    uint32_t id() const { return id_; }
    static World* from_id(uint32_t id);
    Entity* resolve(uint32_t slot, uint32_t generation) const;

    Log& log() const { return services_.log; }
    Random& random() const { return services_.random; }
    SettingsStore& settings() const { return services_.settings; }
    InputState& input() const { return services_.input; }
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    SceneManager& scenes() { return *scenes_; }
    Resources& resources() { return *resources_; }
    DelayedCalls& delayed_calls() { return delayed_; }

    // --- objects ---------------------------------------------------------------------------
    // A new active object in the current scene (or under `parent`).
    Object& create_object(std::string name, Transform* parent = nullptr);
    // Destroyed at the end of the frame, children included.
    void destroy(Object& object);
    void destroy(Component& component);
    // Destroyed now: on_disable and on_destroy run, handles stop resolving and lookups skip it at
    // once. Safe from any hook or traversal: the memory stays readable (a dead object, flagged
    // destroying) until the outermost world call or frame returns, so a caller up the stack that
    // still holds it reads no freed memory. Outside a frame the caller must not use it afterwards.
    void destroy_immediate(Object& object);
    void destroy_immediate(Component& component);
    // Copies the tree under `original` at a world pose; references inside the tree point to the
    // copy, references outside it stay. The copy's components get on_create as a batch.
    Object& instantiate(Object& original, Vec3 position, Quat rotation, Transform* parent = nullptr);

    // Lookups in creation order over the loaded scenes and the surviving set.
    Object* find_with_tag(std::string_view tag) const;  // first active object with the tag
    std::vector<Object*> find_all_with_tag(std::string_view tag) const;
    Object* find(std::string_view name) const;  // first active object with the name
    // First component of the class on an active object (or any object with include_inactive).
    // Like the object lookups, these skip objects queued for destruction.
    Component* find_first_component(const ClassInfo& cls, bool include_inactive = false) const;
    template <class T>
    T* find_first_component(bool include_inactive = false) const {
        for (Component* c : components_)
            if (findable(c, include_inactive))
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> find_all_components(bool include_inactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (findable(c, include_inactive))
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    // Every live object in creation order (entries may be null until the end of the frame).
    const std::vector<Object*>& objects() const { return objects_; }
    size_t object_count() const { return live_objects_; }

    // --- frame -----------------------------------------------------------------------------
    // Runs one frame that took `real_dt` seconds: first frames, physics steps at the fixed step
    // (at most maximum_delta / fixed_delta of them), interface events, on_update, delayed calls
    // and routines, on_late_update, deferred destruction, then systems' frame_end.
    void step_frame(float real_dt);
    void add_system(WorldSystem* system);
    void remove_system(WorldSystem* system);
    // The first added system of type S (physics, interface...), or nullptr.
    template <class S>
    S* find_system() const {
        for (WorldSystem* s : systems_)
            if (auto* t = dynamic_cast<S*>(s)) return t;
        return nullptr;
    }

    // --- lifecycle batches -----------------------------------------------------------------
    // While a batch is open, components added to active objects wait; closing the batch gives
    // them on_create and on_enable in the order they were added. Scene loads and template copies
    // use this so every object exists before any on_create runs. Batches nest.
    void begin_batch();
    void end_batch();
    // The after-load moment, for every live component on an active object.
    void send_after_load();

    // --- events from physics ---------------------------------------------------------------
    void send_trigger_enter(Object& target, Component& other_collider);
    void send_trigger_exit(Object& target, Component& other_collider);
    void send_collision_begin(Object& target, const Collision& collision);

    // --- scenes ----------------------------------------------------------------------------
    // The scene new objects join.
    int current_scene() const { return current_scene_; }
    void set_current_scene(int index) { current_scene_ = index; }
    // Destroys, at once, every root object not marked to survive scene changes.
    void unload_scene_objects();

    // A broken scene or asset file: logged as an error; the runner exits with a content error.
    void report_content_error(const std::string& message);
    size_t content_error_count() const { return content_errors_; }

private:
    friend class Object;
    friend class Component;

    // Open while the world delivers hooks (and for a whole frame). Things destroyed at once are
    // unlinked at once but freed only when the outermost scope closes.
    class DispatchScope {
    public:
        explicit DispatchScope(World& world);
        ~DispatchScope();
        DispatchScope(const DispatchScope&) = delete;
        DispatchScope& operator=(const DispatchScope&) = delete;

    private:
        World& world_;
    };
    void free_dead();

    void attach(Entity& e);
    void release(Entity& e);
    void register_component(Component& c);
    // Delivers on_create/on_enable or on_disable to the components whose active state changed
    // under `root`.
    void refresh_active(Object& root);
    void activate_component(Component& c);
    void deactivate_component(Component& c);
    void run_first_frames();
    void run_physics_steps();
    void flush_destroyed();
    void destroy_now(Object& object);
    // Several trees at once: all their on_disable, then all their on_destroy, then freed.
    void destroy_now(std::span<Object* const> roots);
    void destroy_component_now(Component& c);
    // The two steps of a component's end, each delivered once whoever asks first.
    void disable_dying(Component& c);
    void end_dying(Component& c);
    // A copy of an object's component list, for loops whose hooks may change it.
    static std::vector<Component*> components_of(const Object& o);
    void compact();
    template <class Fn>
    void for_each_running(Fn&& fn);
    static bool findable(const Component* c, bool include_inactive) {
        return c && !c->destroying_ && (include_inactive || c->object().active_in_hierarchy()) &&
               !c->object().is_destroy_pending();
    }

    uint32_t id_;
    WorldServices services_;
    TimeState time_;
    double physics_accumulator_ = 0.0;
    struct Slot {
        Entity* entity = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_slots_;
    std::vector<std::unique_ptr<Object>> owned_;  // index = slot of the object, sparse
    std::vector<Object*> objects_;
    std::vector<Component*> components_;
    std::vector<Handle<Component>> pending_start_;
    std::vector<Handle<Object>> destroy_queue_;
    std::vector<Handle<Component>> destroy_component_queue_;
    std::vector<Handle<Component>> batch_pending_;
    // Destroyed at once, waiting for the outermost DispatchScope to close.
    std::vector<std::unique_ptr<Object>> dead_objects_;
    std::vector<std::unique_ptr<Component>> dead_components_;
    int dispatch_depth_ = 0;
    std::vector<WorldSystem*> systems_;
    DelayedCalls delayed_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Resources> resources_;
    size_t live_objects_ = 0;
    int batch_depth_ = 0;
    int current_scene_ = 0;
    bool needs_compaction_ = false;
    size_t content_errors_ = 0;
};

}  // namespace eng
