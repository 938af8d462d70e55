#pragma once
#include "engine/math/vec3.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/transform.h"

class Ad_Test;

// Shows a video-offer button, pulsing between scale 1 and Max_Scale, only while its Ad_Test has
// a video ready; hidden otherwise (also while a video plays and until the next successful poll).
class Video_Ad_Button_Blink : public eng::Component {
public:
    eng::Handle<Ad_Test> AT;
    bool Should_Show = false;
    eng::Handle<eng::Object> Button_Ad;
    float Max_Scale = 1.0f;
    float Interval = 1.0f;  // seconds between pulse-target flips
    float Speed = 1.0f;     // per second
    eng::Vec3 Target_Scale{1, 1, 1};

    void Change_Target();
    void Disable_Me();
    void Enable_Me();

    static void describe(eng::ClassBuilder<Video_Ad_Button_Blink>& c);

protected:
    void on_first_frame() override;
    void on_update() override;
};
