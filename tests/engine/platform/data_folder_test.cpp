#include "engine/platform/data_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/settings/settings_store.h"

namespace {

namespace fs = std::filesystem;

// The phone's folder comes from SDL; on the desktop SDL's answer and the game's XDG folder are
// one and the same, so a player's progress is where either looks.
TEST(DataFolder, SdlsPerAppFolderIsTheDesktopsXdgFolder) {
    const fs::path xdg = fs::temp_directory_path() / ("mg-xdg-" + std::to_string(getpid()));
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    const fs::path sdl = eng::sdl_pref_folder();
    const fs::path desktop = eng::default_data_folder();
    if (old)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(desktop, xdg / "minigolf");
    EXPECT_EQ(fs::weakly_canonical(sdl), fs::weakly_canonical(xdg / "minigolf"));
    EXPECT_TRUE(fs::is_directory(sdl));  // SDL makes it
    fs::remove_all(xdg);
}

}  // namespace
