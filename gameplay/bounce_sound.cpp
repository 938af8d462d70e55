/*
 * Plays a knock when something hits a steep surface: on_collision_begin filters the contact,
 * volume_for turns its speed into loudness, and Min_Gap spaces the knocks.
 */
#include "gameplay/bounce_sound.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace {
// A contact whose normal points up more than this is ground, not wall (cos of about 53 degrees).
constexpr float kWallContactNormalY = 0.6f;
}  // namespace

MG_COMPONENT(Bounce_Sound) {
    c.field(MG_F(Source))
        .field(MG_F(Min_Speed))
        .unit("m/s")
        .field(MG_F(Full_Speed))
        .unit("m/s")
        .field(MG_F(Min_Volume))
        .field(MG_F(Min_Gap))
        .unit("s")
        .state(MG_F(Last_Volume))
        .state(MG_F(Knocks))
        .state(MG_F(Last_Time));
}

float Bounce_Sound::volume_for(float speed) const {
    // Written negated so that a NaN speed is silent too.
    if (!(speed >= Min_Speed)) return 0.0f;
    // Without this, equal limits would divide by zero below.
    if (Full_Speed <= Min_Speed) return 1.0f;
    // Halfway between the two speeds, a Min_Volume of 0.2 gives 0.6.
    const float share = std::min((speed - Min_Speed) / (Full_Speed - Min_Speed), 1.0f);
    return Min_Volume + (1.0f - Min_Volume) * share;
}

void Bounce_Sound::on_collision_begin(const eng::Collision& collision) {
    if (std::fabs(collision.normal.y) > kWallContactNormalY) return;  // the turf, a ramp
    // Only speed along the normal counts, so grazing a wall stays quiet.
    const float speed = std::fabs(eng::dot(collision.relative_velocity, collision.normal));
    const float volume = volume_for(speed);
    if (volume <= 0.0f) return;
    const float now = static_cast<float>(world().time().time);
    // A negative Last_Time skips the gap test.
    if (Last_Time >= 0.0f && now - Last_Time < Min_Gap) return;
    eng::AudioSource* source = Source.get();
    if (!source) return;
    source->volume = volume;
    source->play();
    Last_Volume = volume;
    Last_Time = now;
    ++Knocks;
}
