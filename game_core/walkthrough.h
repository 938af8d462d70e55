#pragma once
#include "engine/scene/world.h"

namespace game_core {

// The course flight before play, as camera/ implements it (Check_Cam_Path). Until the flight is
// over the back key belongs to it (it ends a running flight, and does nothing before one): the
// level's interface asks here so that a press never also pauses, whichever of the two reads the
// key first in the frame.
class Walkthrough {
public:
    virtual ~Walkthrough() = default;

    // True before the flight (behind the tap screen) and while it runs, and through the frame in
    // which the back key ended it.
    virtual bool holds_back_key() const = 0;

    // The implementer in the loaded scenes, or nullptr (a scene without a flight).
    static Walkthrough* in_scene(const eng::World& world);
};

}  // namespace game_core
