#pragma once
#include "engine/scene/component.h"
#include "engine/scene/field_types.h"
#include "engine/scene/handle.h"
#include "engine/ui/image.h"

namespace eng {
class SplineFollower;
}

// Sets the walkthrough rig's follower speed for the level (later levels fly more slowly) and
// cycles it normal -> double -> half -> normal on the speed button. Every speed is derived from
// Current_Speed, never from the previous one, so cycling builds up no drift; the follower's
// elapsed parameter is left alone, so the flight goes on from where it is at the new pace.
class Walkthrough_Speed_Controller : public eng::Component {
public:
    eng::Handle<eng::Image> Button_Speed;
    eng::ResourceRef Speed_Normal;
    eng::ResourceRef Speed_Double;
    eng::ResourceRef Speed_Half;
    int Speed_Type = 0;          // 1 after normal was applied, 2 after double, 0 after half
    float Current_Speed = 0.0f;  // the level's normal speed, curve parameter per second
    float New_Speed = 0.0f;      // the speed last given to the follower

    void Apply_Next_Speed();
    void Get_Speed();
    void Apply_Speed_Normal();
    void Apply_Speed_Double();
    void Apply_Speed_Half();

    static void describe(eng::ClassBuilder<Walkthrough_Speed_Controller>& c);

protected:
    void on_create() override;
    void on_first_frame() override;

private:
    eng::SplineFollower* follower() const;
    void apply(float factor, const eng::ResourceRef& sprite);
};
