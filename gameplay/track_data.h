#pragma once
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/spline/spline.h"
#include "gameplay/level_details.h"

// One course's record, on its root: its credit values and its walkthrough curve.
class Track_Data : public eng::Component {
public:
    eng::Handle<Level_Details> LD;
    eng::Handle<eng::Spline> S;

    static void describe(eng::ClassBuilder<Track_Data>& c);
};
