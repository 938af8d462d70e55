#pragma once
#include "engine/scene/component.h"
#include "engine/scene/field_types.h"

// A trigger volume between the play camera and the ball: scenery whose collider is inside it
// turns see-through ("trans" materials lose alpha, "BackColor" ones take a transparent shader)
// and turns solid again when it leaves.
class Blocking_Prevention : public eng::Component {
public:
    bool IsActive = false;       // off until the play camera has settled behind the ball
    float Transparency = 0.3f;   // alpha of "trans" materials while in the way
    eng::ResourceRef mat_trans;  // its shader makes "BackColor" materials see-through
    eng::ResourceRef mat_opeq;   // its shader makes them solid again

    static void describe(eng::ClassBuilder<Blocking_Prevention>& c);

    // Whether the fading turns `o` see-through when it stands in the way: it draws with a
    // material named for it ("trans" or "BackColor" in the name).
    static bool fades(eng::Object& o);

protected:
    void on_trigger_enter(eng::Component& other_collider) override;
    void on_trigger_exit(eng::Component& other_collider) override;

private:
    void fade(eng::Component& other_collider, bool faded);
};
