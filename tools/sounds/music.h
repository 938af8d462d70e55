#pragma once
#include "tools/sounds/signal.h"

namespace snd {

// The two loops for the playlists, stereo, about a minute each, seamless when repeated.
// A bright pop tune in C for the menus: marimba melody, electric piano, bass, light drums.
Signal menu_tune();
// A relaxed swing in F for playing: nylon guitar, vibraphone, electric piano, bass, brushes.
Signal gameplay_tune();

}  // namespace snd
