#pragma once
#include "tools/sounds/signal.h"

namespace snd {

// The tracks of the two playlists: stereo, a minute or two each, each seamless when repeated
// and at rest at both ends, so one clip can follow another.

// For the menus, calm:
// A bright pop tune in C: marimba melody, electric piano, bass, light drums.
Signal menu_tune();
// A music-box waltz in G, in three: kalimba, harp, soft pad and bass.
Signal waltz_tune();
// An easy bossa nova in D minor: flute, electric piano, bass, rim clave and shaker.
Signal bossa_tune();

// For playing, light and bouncy:
// A relaxed swing in F: nylon guitar, vibraphone, electric piano, bass, brushes.
Signal gameplay_tune();
// A sunny calypso in Bb: steel pan, ukulele, bouncing bass, congas and tambourine.
Signal calypso_tune();
// A gentle jig in A, in six-eight: clarinet, accordion, bass, bodhran pulse and woodblock.
Signal jig_tune();

}  // namespace snd
