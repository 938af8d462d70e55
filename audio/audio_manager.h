#pragma once
#include "engine/scene/component.h"
#include "engine/scene/field_types.h"
#include "engine/scene/handle.h"
#include "engine/ui/image.h"

// A sound switch that also plays the audio source on its own object while sound is on.
class Audio_Manager : public eng::Component {
public:
    bool Audio_Enabled = false;
    eng::Handle<eng::Image> Image_Button;
    eng::ResourceRef Audio_ON;
    eng::ResourceRef Audio_OFF;

    void Switch_Audio_Status();

    static void describe(eng::ClassBuilder<Audio_Manager>& c);

protected:
    void on_first_frame() override;

private:
    void play_own_source();
};
