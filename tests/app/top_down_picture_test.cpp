// The designers' top-down picture of a level, drawn offscreen by the game's renderer: it shows
// that level's course, whole and centred, filling the frame, with the tee and the hole on it.
#include "app/top_down_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "app/contact_sheet.h"
#include "app/game_systems.h"
#include "engine/platform/engine.h"
#include "engine/render/font.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/gl/gl_ui_painter.h"
#include "engine/window/sdl_window.h"
#include "game_core/saved_keys.h"
#include "tests/kit/emulation.h"
#include "tests/kit/temp_dir.h"

namespace {

constexpr int kCourseScene = 3;

class TopDownRig {
public:
    // A wide picture, so the framing is tested on a screen that is not square.
    explicit TopDownRig(int width = 400, int height = 300) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        eng::WindowDef def;
        def.width = width;
        def.height = height;
        def.vsync = false;
        def.resizable = false;
        if (!window.open(def)) {
            error = window.error();
            return;
        }
        engine = std::make_unique<eng::Engine>();
        engine->log().set_echo(false);
        add_game_systems(*engine, true);
        eng::RendererDef look;
        look.msaa_samples = 0;
        look.clear_color = def_.backdrop;
        renderer = &engine->add_system(std::make_unique<eng::GlRenderer>(look));
        renderer->set_overlay(std::make_unique<eng::GlUiPainter>(look.font_path));
        ok = renderer->init(error) && engine->start({MG_ASSETS_DIR, dir.path(), 1, kCourseScene});
    }
    ~TopDownRig() { engine.reset(); }

    // Loads `scene` with `level` selected, as the level buttons do, and lets it start.
    bool load(int level, int scene = kCourseScene) {
        saved_keys::write(engine->settings(), saved_keys::Selected_Level, level);
        if (!engine->world().scenes().load_now(scene)) return false;
        for (int i = 0; i < 3; ++i) {
            window.pump_events(engine->input());
            engine->step(1.0f / 60.0f);
        }
        return true;
    }
    eng::Texture draw() {
        eng::Texture img;
        img.width = window.drawable_width();
        img.height = window.drawable_height();
        renderer->render(engine->world(), img.width, img.height);
        EXPECT_TRUE(window.read_pixels(img.pixels)) << window.error();
        return img;
    }
    bool backdrop_at(const eng::Texture& img, int x, int y) const {
        const uint8_t* p = &img.pixels[(size_t(y) * img.width + x) * 4];
        auto near = [](uint8_t v, float want) { return std::abs(int(v) - int(want * 255)) <= 3; };
        return near(p[0], def_.backdrop.r) && near(p[1], def_.backdrop.g) &&
               near(p[2], def_.backdrop.b);
    }

    kit::TempDir dir;
    TopDownPicture::Def def_;
    eng::SdlWindow window;  // outlives the engine: the renderer frees GL objects on the way out
    std::unique_ptr<eng::Engine> engine;
    eng::GlRenderer* renderer = nullptr;
    bool ok = false;
    std::string error;
};

// Every level: courses run long one way or the other, wind thinly or spread wide, so a camera that
// framed only one axis, the first course or part of one would be caught on some of them.
class TopDownOfLevel : public ::testing::TestWithParam<int> {};

TEST_P(TopDownOfLevel, FramesThatLevelsCourseWholeAndCentred) {
    MG_SWEEP_LEVEL(GetParam());
    const int level = GetParam();
    TopDownRig rig;
    ASSERT_TRUE(rig.ok) << rig.error;
    ASSERT_TRUE(rig.load(level));
    eng::World& world = rig.engine->world();
    ASSERT_TRUE(world.find("Track__" + std::to_string(level))) << "the level's course is active";
    std::string error;
    ASSERT_TRUE(TopDownPicture::stage(world, 400.0f / 300.0f, rig.def_, error)) << error;
    const eng::Texture img = rig.draw();
    ASSERT_EQ(img.width, 400);

    int x0 = img.width, x1 = -1, y0 = img.height, y1 = -1;
    long drawn = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (!rig.backdrop_at(img, x, y)) {
                ++drawn;
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    const double share = double(drawn) / (img.width * img.height);
    // A thin course covers little of its box (level 22, one fairway wide and nearly straight:
    // 3.7 %); a camera beside the course or far above it leaves next to nothing.
    EXPECT_GT(share, 0.025) << "the course covers " << share * 100 << " % of the picture";
    ASSERT_GE(x1, 0) << "nothing but the backdrop";

    // Centred: the drawn box's middle within 3 % of the picture's.
    EXPECT_NEAR((x0 + x1) / 2.0, img.width / 2.0, img.width * 0.03) << x0 << ".." << x1;
    EXPECT_NEAR((y0 + y1) / 2.0, img.height / 2.0, img.height * 0.03) << y0 << ".." << y1;
    // Fills the frame along its longer way, but whole: the margin (5 % of the shorter side, 15
    // pixels here) stays clear on every side, give or take a pixel of edge.
    const double along_x = double(x1 - x0 + 1) / img.width,
                 along_y = double(y1 - y0 + 1) / img.height;
    EXPECT_GT(std::max(along_x, along_y), 0.85) << along_x << " x " << along_y;
    const int clear = int(0.05 * 300) - 2;
    EXPECT_GE(x0, clear);
    EXPECT_GE(y0, clear);
    EXPECT_LT(x1, img.width - clear);
    EXPECT_LT(y1, img.height - clear);

    // The tee and the hole are on the picture, each on the course's own pixels.
    const TopDownPicture::Marks marks = TopDownPicture::marks(world, img.width, img.height);
    ASSERT_TRUE(marks.tee && marks.hole);
    for (eng::Vec3 at : {*marks.tee, *marks.hole}) {
        ASSERT_TRUE(at.x >= x0 && at.x <= x1 && at.y >= y0 && at.y <= y1)
            << "(" << at.x << ", " << at.y << ")";
        EXPECT_FALSE(rig.backdrop_at(img, int(at.x), int(at.y)))
            << "(" << at.x << ", " << at.y << ")";
    }
    EXPECT_GT((*marks.tee - *marks.hole).length(), 20.0f) << "the tee and the hole apart";
}

INSTANTIATE_TEST_SUITE_P(Levels, TopDownOfLevel, ::testing::Range(1, 51),
                         [](const auto& info) { return "level_" + std::to_string(info.param); });

// A loaded scene with no course (the main menu) is refused by name and left to draw as it was.
TEST(TopDownPicture, ASceneWithoutACourseIsRefused) {
    TopDownRig rig;
    ASSERT_TRUE(rig.ok) << rig.error;
    ASSERT_TRUE(rig.load(1, 1));
    std::string error;
    EXPECT_FALSE(TopDownPicture::stage(rig.engine->world(), 1.0f, rig.def_, error));
    EXPECT_EQ(error, "no course is active (no object holds Track_Data)");
    EXPECT_FALSE(TopDownPicture::course_box(rig.engine->world()));
}

// Tiles go left to right from the top row, each label on its tile's top-left corner.
TEST(ContactSheet, PlacesTilesInRowsFromTheTopWithTheirLabels) {
    auto font = eng::Font::load(eng::RendererDef().font_path);
    std::vector<ContactSheet::Tile> tiles;
    const uint8_t shades[3][3] = {{200, 0, 0}, {0, 200, 0}, {0, 0, 200}};
    for (int i = 0; i < 3; ++i)
        tiles.push_back({eng::Texture::solid(60, 40, shades[i][0], shades[i][1], shades[i][2]),
                         std::to_string(i + 1)});
    ContactSheet::Def def;
    def.columns = 2;
    def.gap = 4;
    def.label_px = 14;
    const eng::Texture sheet = ContactSheet::compose(tiles, *font, def);
    ASSERT_EQ(sheet.width, 2 * 60 + 3 * 4);
    ASSERT_EQ(sheet.height, 2 * 40 + 3 * 4);
    auto px = [&](int x, int y_from_top) {
        const uint8_t* p =
            &sheet.pixels[(size_t(sheet.height - 1 - y_from_top) * sheet.width + x) * 4];
        return std::vector<int>{p[0], p[1], p[2]};
    };
    struct Cell {
        int tile, left, top;
    };
    for (Cell c : {Cell{0, 4, 4}, Cell{1, 68, 4}, Cell{2, 4, 48}}) {
        const std::vector<int> want = {shades[c.tile][0], shades[c.tile][1], shades[c.tile][2]};
        EXPECT_EQ(px(c.left + 50, c.top + 30), want) << "tile " << c.tile + 1;
        int white = 0;
        for (int y = c.top; y < c.top + 18; ++y)
            for (int x = c.left; x < c.left + 16; ++x) {
                auto p = px(x, y);
                white += p[0] > 200 && p[1] > 200 && p[2] > 200;
            }
        EXPECT_GT(white, 8) << "label of tile " << c.tile + 1;
    }
    EXPECT_EQ(px(2, 2), (std::vector<int>{23, 26, 28})) << "the sheet's background in the gap";
    EXPECT_EQ(px(100, 70), (std::vector<int>{23, 26, 28})) << "no fourth tile";
    EXPECT_EQ(ContactSheet::compose({}, *font, def).width, 0);
}

}  // namespace
