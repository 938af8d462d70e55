#pragma once
#include "tools/sounds/signal.h"

namespace snd {

// The game's sound effects.
Signal ball_hit();      // putter on ball: a crisp click with a short metallic ring, mono
Signal ball_in_hole();  // the drop into the cup: knock on the rim, thunk, bounces and rattle, mono
Signal applause();      // a small crowd clapping and cheering a finished level, stereo
Signal ball_fall();     // off the course: a falling whistle and whoosh, then a plop, mono
Signal ball_bounce();   // the ball off a wooden wall: a short hollow knock, mono
Signal button_click();  // interface buttons: short and soft, mono
Signal level_failed();  // out of shots: a descending muted-brass "wah-wah" sting, stereo

}  // namespace snd
