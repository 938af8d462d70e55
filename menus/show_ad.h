#pragma once
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

// A short black cover when it is created: `black_panel` is shown for 0.5 s of scaled time, then
// Disable_Now sets the time scale back to 1 and hides it.
class Show_Ad : public eng::Component {
public:
    eng::Handle<eng::Object> black_panel;

    // Target of the delayed call "Disable_Now".
    void Disable_Now();

    static void describe(eng::ClassBuilder<Show_Ad>& c);

protected:
    void on_create() override;
};
