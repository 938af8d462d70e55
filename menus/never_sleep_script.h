#pragma once
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

// Keeps the display on for the whole run. One instance lives for the run on an object that
// survives scene changes; a copy arriving with a re-entered scene removes its own object.
class NeverSleepScript : public eng::Component {
public:
    static inline eng::Handle<NeverSleepScript> instance;  // class-wide: the surviving one

    static void describe(eng::ClassBuilder<NeverSleepScript>& c);

protected:
    void on_create() override;
    void on_first_frame() override;
};
