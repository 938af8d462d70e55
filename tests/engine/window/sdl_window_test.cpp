/*
 * Opens a real SDL window on the offscreen video driver and checks what it reports and writes.
 * Each fixture test gets a fresh 200x100 window and a temp folder, then looks at the size handed
 * to input, the PNG a screenshot produces, or the error text when the target folder is absent. The
 * last test skips the fixture because it needs a window object that was never opened.
 */
#include "engine/window/sdl_window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/input/input_state.h"
#include "engine/render/texture.h"

namespace {

// Opens one offscreen window (no display needed) for the tests below.
class Window : public ::testing::Test {
protected:
    // The final 0 keeps a driver already set in the environment, so a run can choose another one.
    // It has to happen before the first open, as SDL reads the variable when video starts.
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 0); }
    void SetUp() override {
        eng::WindowDef def;
        def.width = 200;
        def.height = 100;
        ASSERT_TRUE(window.open(def)) << window.error();
        // The process id keeps test processes running side by side out of each other's folder.
        dir =
            std::filesystem::temp_directory_path() / ("mg_window_test_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    eng::SdlWindow window;
    std::filesystem::path dir;
};

TEST_F(Window, OpensAnEsContextAndReportsItsSizeToInput) {
    EXPECT_NE(window.gl_description().find("OpenGL"), std::string::npos) << window.gl_description();
    eng::InputState input;
    EXPECT_TRUE(window.pump_events(input));
    EXPECT_EQ(input.screen_width(), 200);
    EXPECT_EQ(input.screen_height(), 100);
    EXPECT_EQ(window.drawable_width(), 200);
}

TEST_F(Window, ScreenshotWritesAPngOfTheWindowSize) {
    const auto file = dir / "shot.png";
    ASSERT_TRUE(window.screenshot(file.string())) << window.error();
    std::ifstream in(file, std::ios::binary);
    // Zeroed, so a short read fails the comparison instead of reading garbage. A PNG starts with
    // one non-text byte, and the letters follow at index 1 to 3.
    char magic[8] = {};
    in.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    auto image = eng::Texture::load(file);
    EXPECT_EQ(image.width, 200);
    EXPECT_EQ(image.height, 100);
    EXPECT_EQ(image.pixels[3], 255);  // opaque, whatever the back buffer's alpha
}

TEST_F(Window, ScreenshotIntoAMissingFolderFailsNamingThePath) {
    const auto file = dir / "no such folder" / "shot.png";
    EXPECT_FALSE(window.screenshot(file.string()));
    EXPECT_NE(window.error().find(file.string()), std::string::npos) << window.error();
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(WindowClosed, ScreenshotWithoutAWindowFails) {
    eng::SdlWindow window;
    EXPECT_FALSE(window.screenshot("/tmp/never.png"));
    EXPECT_NE(window.error().find("no window is open"), std::string::npos);
}

}  // namespace
