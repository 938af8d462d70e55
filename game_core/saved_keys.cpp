/*
 * Passes typed keys to the settings store. Integers are checked when read and saved at each write;
 * coordinates are neither range-checked nor saved here.
 */
#include "game_core/saved_keys.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/settings/settings_store.h"

namespace saved_keys {

std::string coordinate_key(char axis, const std::string& object_name) {
    // Builds a one-character string first, since adding a char to a literal would move a pointer:
    // 'X' and "Ball" give "X_Ball".
    return std::string(1, axis) + "_" + object_name;
}

int read(eng::SettingsStore& store, const IntKey& key) {
    int value = store.get_int(key.name, key.default_value);
    // A stored Selected_Level of 99 reads as 50; the store itself is left unchanged.
    int valid = std::clamp(value, key.min, key.max);
    if (valid != value)
        store.log().warning(std::string("settings: \"") + key.name + "\" = " + std::to_string(value) +
                            " is out of range, using " + std::to_string(valid));
    return valid;
}

void write(eng::SettingsStore& store, const IntKey& key, int value) {
    store.set_int(key.name, value);
    store.save();
}

float read_coordinate(eng::SettingsStore& store, char axis, const std::string& object_name) {
    return store.get_float(coordinate_key(axis, object_name), kCoordinateDefault);
}

void write_coordinate(eng::SettingsStore& store, char axis, const std::string& object_name, float value) {
    store.set_float(coordinate_key(axis, object_name), value);
}

}  // namespace saved_keys
