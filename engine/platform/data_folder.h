#pragma once
#include <filesystem>

namespace eng {

// Where settings and progress live when --data does not say. On Android: SDL's per-app folder
// (the app's internal storage, kept across updates, removed with the app). On the desktop: the
// XDG folder the game has always used (SettingsStore::default_data_dir).
std::filesystem::path default_data_folder();

// SDL's per-app preference folder for the game (created if missing); empty when SDL has none
// to give. On Linux it is the XDG folder again: $XDG_DATA_HOME/minigolf.
std::filesystem::path sdl_pref_folder();

}  // namespace eng
