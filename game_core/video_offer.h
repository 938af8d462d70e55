#pragma once
#include "engine/scene/component.h"

// What the shot loop sees of the course scene's rewarded-video offer (services' Ad_Test): whether
// a video is ready, and the prompt to raise. One of the game core's seams: gameplay/ reaches the
// offer through it without depending on services/, which builds on gameplay/.
class Video_Offer : public eng::Component {
public:
    bool IsVideoReady = false;  // the last poll found a video ready

    virtual void Show_Ad_Prompt() = 0;

    static void describe(eng::ClassBuilder<Video_Offer>& c);
};
