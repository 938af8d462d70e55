#include "tools/sounds/arrangement.h"

#include <algorithm>
#include <cmath>

#include "tools/sounds/dsp.h"
#include "tools/sounds/mastering.h"

namespace snd {

Arrangement::Arrangement(double bpm, int bars, double swing, int beats_per_bar, bool loop)
    : bpm_(bpm),
      bars_(bars),
      swing_(swing),
      beats_per_bar_(beats_per_bar),
      dry_(2, bars * beats_per_bar * 60.0 / bpm, loop),
      send_(2, bars * beats_per_bar * 60.0 / bpm, loop) {}

double Arrangement::time_of(double beat) const {
    const double whole = std::floor(beat);
    double frac = beat - whole;
    // Stretch the first eighth of the beat to `swing` and squeeze the second into the rest.
    frac = frac < 0.5 ? frac / 0.5 * swing_ : swing_ + (frac - 0.5) / 0.5 * (1.0 - swing_);
    return (whole + frac) * seconds_per_beat();
}

void Arrangement::play(const std::vector<float>& sound, double beat, float gain, float pan,
                       float send, Noise& noise, double loose) {
    const double t = time_of(beat) + noise.range(-loose, loose);
    const int64_t at = Signal::at(t);
    dry_.add(at, sound, gain, pan);
    if (send > 0) send_.add(at, sound, gain * send, pan);
}

Signal Arrangement::finish(const Reverb::Def& reverb, double peak, double low_db, double high_db) {
    Reverb::Def wet_only = reverb;
    wet_only.dry = 0.0;
    Reverb room(wet_only);
    room.apply(send_);
    Signal out = dry_;
    out.add(0, send_);
    if (low_db != 0.0 || high_db != 0.0) equalise(out, low_db, high_db);
    master(out, peak);
    // A played-through loop restarts from silence (a playlist moves on clip by clip): a few
    // milliseconds of fade at both ends keep what rings over the loop point from clicking
    // there, and are too short to hear when the clip loops seamlessly.
    if (out.circular()) edge_fades(out, 0.004);
    return out;
}

Signal Arrangement::finish_track(const Reverb::Def& reverb, double low_db, double high_db) {
    Signal out = finish(reverb, db_gain(-3.0), low_db, high_db);
    level_loudness(out, kTrackLoudnessDb, db_gain(-1.0));
    return out;
}

}  // namespace snd
