#pragma once
#include <optional>
#include <string_view>

namespace eng {

// What our stand-in does, chosen on the command line with --ads.
enum class StandInAdsMode {
    Ready,  // a video is ready 3 s after start-up and 3 s after each one ends; it plays to its end
    Never,  // never ready
    Skip,   // videos end skipped (at the moment the close button would appear)
    Fail,   // videos fail to play
};
// "ready", "never", "skip", "fail" -> mode; nullopt for anything else.
std::optional<StandInAdsMode> parse_stand_in_ads_mode(std::string_view text);

}  // namespace eng
