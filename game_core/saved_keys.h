#pragma once
#include <climits>
#include <string>

namespace eng {
class SettingsStore;
}

// The one table of everything the game remembers between runs. Every reader and writer goes
// through these entries, so a key's name, type and default cannot drift apart between callers.
namespace saved_keys {

// An integer key. `min`..`max` are the values its writers produce; a stored value outside them
// (a hand-edited or damaged file) reads as the nearest valid value, so no reader can index past
// a list.
struct IntKey {
    const char* name;
    int default_value;
    int min;
    int max;
};

inline constexpr IntKey Selected_Level{"Selected_Level", 1, 1, 50};
inline constexpr IntKey Levels_Played{"Levels_Played", 0, 0, 50};
inline constexpr IntKey Credits{"Credits", 0, 0, INT_MAX};
inline constexpr IntKey Selected_Ball{"Selected_Ball", 1, 1, 7};
// Any non-zero value selects the second theme.
inline constexpr IntKey Selected_Track{"Selected_Track", 0, INT_MIN, INT_MAX};
// Sound is on exactly when the value is 1.
inline constexpr IntKey Audio_Status{"Audio_Status", 1, INT_MIN, INT_MAX};
inline constexpr IntKey Instructions_Shown{"Instructions_Shown", 0, INT_MIN, INT_MAX};
// The frame-rate label shows exactly when the value is 1 (--show-fps writes 1).
inline constexpr IntKey Show_Fps{"Show_Fps", 0, INT_MIN, INT_MAX};
// Solution 1 when the value is 1, otherwise solution 2.
inline constexpr IntKey Solution_Number{"Solution_Number", 1, INT_MIN, INT_MAX};

// The level-authoring tools' per-object coordinates: "X_", "Y_" or "Z_" followed by the object's
// name, float, default 0.
inline constexpr float kCoordinateDefault = 0.0f;
std::string coordinate_key(char axis, const std::string& object_name);

// The stored value, or the key's default when absent; out-of-range values are brought into
// range with a warning in the log.
int read(eng::SettingsStore& store, const IntKey& key);
// Writes and saves at once: every integer write of the game is durable when the call returns.
void write(eng::SettingsStore& store, const IntKey& key, int value);

float read_coordinate(eng::SettingsStore& store, char axis, const std::string& object_name);
// Writes without saving (the editor's scanners save on their own schedule).
void write_coordinate(eng::SettingsStore& store, char axis, const std::string& object_name, float value);

}  // namespace saved_keys
