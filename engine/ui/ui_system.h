#pragma once
#include <vector>

#include "engine/math/vec3.h"
#include "engine/scene/handle.h"
#include "engine/scene/world_system.h"
#include "engine/ui/ui_draw_list.h"

namespace eng {

class Object;

// Turns the world's pointer (InputState) into widget events, once per frame before on_update,
// whatever the time scale (a paused game still takes button presses).
//
// A press picks the topmost raycast graphic under the pointer. From that object up through its
// ancestors, the nearest object with a handler for an event takes that event: a click goes to a
// Button or a click-bound PointerHandler, drag and release to PointerHandlers bound for them.
// While the pointer is held, each frame it has moved sends one drag. Lifting it sends release to
// the pressed object's handlers even if that object was hidden meanwhile (so every drag ends),
// then a click if the pointer is over the same click target again. A press and a release within
// one frame (a scripted tap) make a full click. Handlers and the widgets they change are looked
// up again after each call, so a call that hides a panel or destroys a widget is safe.
class UiSystem : public WorldSystem {
public:
    void before_update(World& world) override;

private:
    struct Press {
        bool active = false;
        Handle<Object> hit, click, drag, release;
        Vec3 last;
    };
    void begin(World& world, Vec3 at);
    void finish(World& world, Vec3 at);
    void set_buttons_pressed(bool pressed);

    Press press_;
};

}  // namespace eng
