#pragma once
#include <string>

namespace eng {
class World;
}

// The web addresses the menus open: the studio's developer page in the app store and its social
// pages. The defaults below are built in; a file "links.json" in the data folder (next to the
// settings file) overrides any of them without a rebuild:
//     {"format": "minigolf-links", "version": 1, "values": {"Facebook": "https://..."}}
// The file is read at each opening, so an edit takes effect at the next tap.
namespace external_links {

struct Link {
    const char* name;             // the entry's name in links.json
    const char* default_address;  // http or https only: anything else is refused when opened
};

inline constexpr const char* kFileName = "links.json";
inline constexpr const char* kFormat = "minigolf-links";

inline constexpr Link More_Games{"More_Games",
                                 "https://play.google.com/store/apps/dev?id=7421385526649081123"};
inline constexpr Link Facebook{"Facebook", "https://www.facebook.com/PebbleparkGames"};
inline constexpr Link Twitter{"Twitter", "https://twitter.com/pebblepark_games"};
inline constexpr Link Youtube{"Youtube", "https://www.youtube.com/@PebbleparkGames"};
inline constexpr Link kAll[] = {More_Games, Facebook, Twitter, Youtube};

// The address for `link`: links.json's entry when the file sets it, else the default. Problems
// with the file (and entries that name no link) are logged as warnings.
std::string address(eng::World& world, const Link& link);

// Hands the address to the device's opener (eng::SystemServices), which refuses anything but
// an http or https address and runs no shell. Returns whether the opener was started; when it
// was not, a short note on screen names the address (Link_Message).
bool open(eng::World& world, const Link& link);

}  // namespace external_links
