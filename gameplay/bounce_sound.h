#pragma once
#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

// On the ball: a knock each time it meets a wall, as loud as the knock is hard. The speed into
// the wall (the relative velocity along the contact's normal) below `Min_Speed` makes no sound
// (a ball rolling along a wall touches it all the time); from there the volume rises in a
// straight line to full at `Full_Speed`. A wall is a surface that faces mostly sideways; the
// turf under the ball is not one. Knocks closer together than `Min_Gap` seconds play once.
class Bounce_Sound : public eng::Component {
public:
    eng::Handle<eng::AudioSource> Source;  // designer-set: plays the knock
    float Min_Speed = 0.25f;               // m/s
    float Full_Speed = 4.0f;               // m/s
    float Min_Volume = 0.15f;              // at Min_Speed
    float Min_Gap = 0.06f;                 // seconds

    // Run-time state.
    float Last_Volume = 0.0f;  // of the last knock played
    int Knocks = 0;            // knocks played in this level
    float Last_Time = -1.0f;   // scaled time of the last knock

    // The volume for a knock at `speed` m/s into the wall; 0: no knock.
    float volume_for(float speed) const;

    static void describe(eng::ClassBuilder<Bounce_Sound>& c);

protected:
    void on_collision_begin(const eng::Collision& collision) override;
};
