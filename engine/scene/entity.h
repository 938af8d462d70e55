#pragma once
#include <cstdint>

namespace eng {

class World;

// Common base of scene objects and components: the slot and generation that weak handles
// check. A slot is reused after its entity dies; the generation tells the new tenant apart.
class Entity {
public:
    Entity() = default;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    uint32_t world_id() const { return world_id_; }
    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }

private:
    friend class World;
    uint32_t world_id_ = 0;  // 0: not yet attached to any world
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace eng
