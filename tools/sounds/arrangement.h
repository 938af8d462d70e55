#pragma once
#include <vector>

#include "tools/sounds/noise.h"
#include "tools/sounds/reverb.h"
#include "tools/sounds/signal.h"

namespace snd {

// Music being put together: stereo, with a reverb send; as a loop it is circular (what rings
// past the end sounds at the start). Beats are quarter notes; swing delays the off-beat eighths.
class Arrangement {
public:
    // `loop` false: a one-off piece (a sting) whose tail simply ends with the buffer.
    Arrangement(double bpm, int bars, double swing = 0.5, int beats_per_bar = 4, bool loop = true);

    double seconds_per_beat() const { return 60.0 / bpm_; }
    double beats() const { return static_cast<double>(bars_ * beats_per_bar_); }
    // Seconds from the start to `beat`, with swing: an eighth off the beat lands at
    // `swing` of the beat (0.5 straight, about 0.6 for a lazy shuffle).
    double time_of(double beat) const;

    // Places a rendered sound at `beat`, with a little human looseness in time from `noise`
    // (up to `loose` seconds either way).
    void play(const std::vector<float>& sound, double beat, float gain, float pan, float send,
              Noise& noise, double loose = 0.004);

    // Dry mix plus the reverb of the send, tilted by shelves below 150 Hz and above 2 kHz
    // (dB), high-passed below 30 Hz and scaled so the loudest sample sits at `peak`.
    Signal finish(const Reverb::Def& reverb, double peak, double low_db = 0.0,
                  double high_db = 0.0);

    // A track of a playlist: mixed as finish() does, then levelled to the loudness every track
    // shares (see loudness_db), so one does not jump out after another; its peaks stay below
    // -1 dBFS.
    Signal finish_track(const Reverb::Def& reverb, double low_db, double high_db);
    static constexpr double kTrackLoudnessDb = -19.0;

private:
    double bpm_;
    int bars_;
    double swing_;
    int beats_per_bar_;
    Signal dry_, send_;
};

}  // namespace snd
