#include "engine/platform/data_folder.h"

#include <SDL.h>

#include "engine/settings/settings_store.h"

namespace eng {

std::filesystem::path sdl_pref_folder() {
    // No organisation folder: on the desktop that keeps SDL's answer the same as the XDG one.
    char* path = SDL_GetPrefPath("", "minigolf");
    if (!path) return {};
    std::filesystem::path folder(path);
    SDL_free(path);
    return folder;
}

std::filesystem::path default_data_folder() {
#ifdef __ANDROID__
    if (auto folder = sdl_pref_folder(); !folder.empty()) return folder;
#endif
    return SettingsStore::default_data_dir();
}

}  // namespace eng
