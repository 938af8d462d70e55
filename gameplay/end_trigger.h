#pragma once
#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/field_types.h"
#include "engine/scene/handle.h"

// On the hole's trigger volume: the ball entering it completes the level, once.
class End_Trigger : public eng::Component {
public:
    eng::ResourceRef Audio_Applause;  // template of the object carrying the applause
    eng::Handle<eng::AudioSource> Sound_App;

    void Play_Applause();

    static void describe(eng::ClassBuilder<End_Trigger>& c);

protected:
    void on_first_frame() override;
    void on_trigger_enter(eng::Component& other_collider) override;
};
