#pragma once
#include <cstdint>

#include "engine/scene/entity.h"

namespace eng {

// The untyped part of a weak handle. All Handle<T> share this layout, which lets the registry
// and scene files treat references to any type alike.
struct HandleBase {
    uint32_t world_id = 0;
    uint32_t slot = 0;
    uint32_t generation = 0;

    // The entity if it still lives, else nullptr. Safe after the world itself is gone.
    Entity* resolve() const;
    bool operator==(const HandleBase&) const = default;
};

// A weak reference to an object or component. "Live" in the game's rules means get() != nullptr.
template <class T>
class Handle : public HandleBase {
public:
    Handle() = default;
    Handle(T* target) {  // NOLINT: implicit on purpose, handles stand in for pointers
        if (target) {
            world_id = target->world_id();
            slot = target->slot();
            generation = target->generation();
        }
    }
    T* get() const { return static_cast<T*>(resolve()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    void reset() { *this = Handle(); }
    bool operator==(const Handle&) const = default;
};

}  // namespace eng
