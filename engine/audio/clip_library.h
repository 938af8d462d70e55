#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

namespace eng {

class Resources;

// Clips by resource name ("sounds/ball_hit" or just "ball_hit"), decoded at one sample rate and
// kept for the library's lifetime: the game has a handful of sounds and replays them often.
// Ogg files longer than kStreamLongerThan (music) stay encoded and are streamed as they play.
// A name that failed is remembered with its error, so a broken file costs one report, not one
// per play.
class ClipLibrary {
public:
    explicit ClipLibrary(int sample_rate) : sample_rate_(sample_rate) {}

    struct Result {
        std::shared_ptr<const AudioClip> clip;  // null on failure
        std::string error;                      // on failure: names the resource or file
        bool first_failure = false;             // this call found the failure
    };
    // Looks for "<name>.wav", then "<name>.ogg", below the resource roots.
    Result get(const Resources& resources, const std::string& name);

    int sample_rate() const { return sample_rate_; }
    // Lets go of the clips nobody else holds; a later get() decodes them again. Failures stay
    // remembered (they cost nothing). Returns how many clips went.
    size_t drop_unused();
    static constexpr double kStreamLongerThan = 10.0;  // seconds

private:
    int sample_rate_;
    std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
    std::map<std::string, std::string> failures_;
};

}  // namespace eng
