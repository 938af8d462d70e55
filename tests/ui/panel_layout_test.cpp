// Every panel of every scene, as a player sees it: each button lies on its panel's card and on
// the screen, no two live controls overlap, nothing drawn above a control takes its touch, and no
// backdrop shows behind labels that say nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "camera/check_cam_path.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/render_assets.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_draw_list.h"
#include "gameplay/ui_manager.h"
#include "menus/level_panel_selectino.h"
#include "menus/loading_manager.h"
#include "menus/main_menu_ui.h"
#include "menus/store_script.h"
#include "tests/gameplay/course_fixture.h"
#include "tests/kit/param_name.h"

namespace {

struct ScreenSize {
    int width, height;
    eng::SafeInsets insets{};  // a display cut-out's, as the platform reports them
};

// Screen sizes the layout is held to; add a row to hold it to another phone. The authored 16:9,
// the 19.5:9 and 20:9 phones, and the 4:3 screens (a small one and two tablets); then phones
// with a cut-out on either side and a tablet with bars above and below.
const ScreenSize kScreenSizes[] = {
    {1280, 720},
    {1920, 1080},
    {2340, 1080},
    {2400, 1080},
    {1024, 768},
    {2048, 1536},
    {2732, 2048},
    {2400, 1080, {132, 0, 0, 0}},
    {2340, 1080, {0, 0, 120, 0}},
    {2732, 2048, {0, 48, 0, 60}},
};

std::string describe(ScreenSize s) {
    std::string out = std::to_string(s.width) + "x" + std::to_string(s.height);
    const eng::SafeInsets& i = s.insets;
    if (i != eng::SafeInsets{})
        out += " insets " + std::to_string(i.left) + "," + std::to_string(i.top) + "," +
               std::to_string(i.right) + "," + std::to_string(i.bottom);
    return out;
}

void PrintTo(ScreenSize s, std::ostream* os) {
    *os << describe(s);
}

// A drawn widget's shape: its screen rect, and where its sprite is solid (the cards' and
// buttons' sprites have transparent margins, rounded corners and a soft shadow).
class Shape {
public:
    Shape(eng::World& world, const eng::UiDrawItem& item) : rect_(item.screen_rect) {
        if (item.image && !item.image->sprite.empty()) {
            try {
                sprite_ = eng::RenderAssets::of(world).texture(item.image->sprite.name);
            } catch (const std::exception&) {
                sprite_ = nullptr;  // drawn as a plain rectangle, as the painter does
            }
        }
        uv_ = {item.uv_min_x, item.uv_min_y, item.uv_max_x - item.uv_min_x,
               item.uv_max_y - item.uv_min_y};
    }
    const eng::UiRect& rect() const { return rect_; }
    // Whether the point is on the solid part: the sprite's alpha at least half (its shadow is
    // fainter), or anywhere in the rect for a plain rectangle.
    bool solid_at(eng::Vec3 p) const {
        if (!rect_.contains(p) || rect_.width <= 0 || rect_.height <= 0) return false;
        if (!sprite_ || sprite_->width == 0 || sprite_->height == 0) return true;
        float u = uv_.x + (p.x - rect_.x) / rect_.width * uv_.width;
        float v = uv_.y + (p.y - rect_.y) / rect_.height * uv_.height;
        int px = std::clamp(int(u * float(sprite_->width)), 0, sprite_->width - 1);
        int py = std::clamp(int(v * float(sprite_->height)), 0, sprite_->height - 1);
        return sprite_->pixels[size_t(py * sprite_->width + px) * 4 + 3] >= 128;
    }
    // Sample points over the rect, a few pixels apart, centres of a grid.
    std::vector<eng::Vec3> samples(const eng::UiRect& r) const {
        std::vector<eng::Vec3> out;
        const int nx = std::max(1, int(r.width / 4.0f)), ny = std::max(1, int(r.height / 4.0f));
        for (int i = 0; i < nx; ++i)
            for (int j = 0; j < ny; ++j)
                out.push_back({r.x + (float(i) + 0.5f) * r.width / float(nx),
                               r.y + (float(j) + 0.5f) * r.height / float(ny), 0});
        return out;
    }

private:
    eng::UiRect rect_;
    eng::UiRect uv_;
    std::shared_ptr<eng::Texture> sprite_;
};

bool is_below(const eng::Object& o, const eng::Object& ancestor) {
    for (const eng::Transform* t = &o.transform(); t; t = t->parent())
        if (&t->object() == &ancestor) return true;
    return false;
}

// A control takes touches: a Button, or a PointerHandler bound for clicks or drags.
bool is_control(const eng::Object& o) {
    if (o.get_component<eng::Button>()) return true;
    const auto* p = o.get_component<eng::PointerHandler>();
    return p && (!p->click_operation.empty() || !p->drag_operation.empty());
}
// A button is clicked; a drag handle (the direction handle) is a control but rides its track.
bool is_button(const eng::Object& o) {
    if (o.get_component<eng::Button>()) return true;
    const auto* p = o.get_component<eng::PointerHandler>();
    return p && !p->click_operation.empty();
}

std::string describe(eng::UiRect r) {
    std::ostringstream s;
    s << "(" << r.x << ", " << r.y << ") " << r.width << "x" << r.height;
    return s.str();
}

// Every fault of the screen as it stands, one line each.
// `shown` gets the names of the controls drawn.
std::vector<std::string> layout_faults(eng::World& world, ScreenSize screen,
                                       std::vector<std::string>& shown) {
    world.input().set_screen_size(screen.width, screen.height);
    world.input().set_safe_insets(screen.insets);
    const std::vector<eng::UiDrawItem> items = ui_draw_list(world);
    std::vector<std::string> faults;
    struct Control {
        const eng::UiDrawItem* item;
        Shape shape;
    };
    std::vector<Control> controls;
    for (const eng::UiDrawItem& item : items)
        if (item.image && is_control(*item.object)) {
            controls.push_back({&item, Shape(world, item)});
            shown.push_back(item.object->name());
        }

    // Controls keep to the safe area, clear of a cut-out; a tap-anywhere surface covers the
    // whole screen, which includes the insets.
    const eng::SafeInsets& in = screen.insets;
    const eng::UiRect safe{float(in.left), float(in.bottom),
                           float(screen.width - in.left - in.right),
                           float(screen.height - in.bottom - in.top)};
    const eng::UiRect screen_rect{0, 0, float(screen.width), float(screen.height)};
    for (const Control& c : controls) {
        const std::string name = c.item->object->name();
        const eng::UiRect& r = c.shape.rect();
        constexpr float kSlack = 0.5f;  // rounding of the layout
        auto near = [](float a, float b) { return std::fabs(a - b) <= kSlack; };
        const bool fills_screen = near(r.x, 0) && near(r.y, 0) &&
                                  near(r.width, screen_rect.width) &&
                                  near(r.height, screen_rect.height);
        const eng::UiRect& whole = fills_screen ? screen_rect : safe;
        if (r.x < whole.x - kSlack || r.y < whole.y - kSlack ||
            r.x_max() > whole.x_max() + kSlack || r.y_max() > whole.y_max() + kSlack)
            faults.push_back(name + " " + describe(r) + " leaves the safe area " + describe(whole));

        // Its panel: the nearest drawn ancestor, else the screen.
        const eng::UiDrawItem* panel = nullptr;
        for (const eng::UiDrawItem& other : items)
            if (other.image && &other != c.item && is_below(*c.item->object, *other.object) &&
                (!panel || is_below(*other.object, *panel->object)))
                panel = &other;
        std::vector<eng::Vec3> points = c.shape.samples(r);
        if (panel && is_button(*c.item->object)) {
            Shape card(world, *panel);
            int outside = 0;
            for (eng::Vec3 p : points) outside += c.shape.solid_at(p) && !card.solid_at(p);
            if (outside > 0)
                faults.push_back(name + " hangs outside its panel " + panel->object->name() + " (" +
                                 std::to_string(outside) + " of " + std::to_string(points.size()) +
                                 " points)");
        }

        // What a touch on it reaches: the control itself (or a widget of its own), nothing above.
        int taken = 0;
        std::string by;
        for (eng::Vec3 p : points) {
            if (!c.shape.solid_at(p)) continue;
            const eng::UiDrawItem* hit = eng::ui_hit_test(items, p);
            if (hit && !is_below(*hit->object, *c.item->object)) {
                ++taken;
                by = hit->object->name();
            }
        }
        if (taken > 0)
            faults.push_back(name + " is covered by " + by + " (" + std::to_string(taken) +
                             " points)");
    }

    // A backdrop behind labels that all say nothing is an empty dark tag to the player, unless
    // what is drawn after it hides it.
    for (size_t i = 0; i < items.size(); ++i) {
        const eng::UiDrawItem& back = items[i];
        if (!back.image || is_control(*back.object)) continue;
        int labels = 0, written = 0;
        for (const eng::UiDrawItem& t : items)
            if (t.text && &t != &back && is_below(*t.object, *back.object)) {
                ++labels;
                written += !t.text->text.empty();
            }
        if (labels == 0 || written > 0) continue;
        Shape shape(world, back);
        int bare = 0;
        for (eng::Vec3 p : shape.samples(back.screen_rect)) {
            if (!shape.solid_at(p)) continue;
            bool hidden = false;
            for (size_t j = i + 1; j < items.size() && !hidden; ++j)
                hidden = items[j].image && !is_below(*items[j].object, *back.object) &&
                         Shape(world, items[j]).solid_at(p);
            bare += !hidden;
        }
        if (bare > 0)
            faults.push_back(back.object->name() + " is a backdrop to labels that say nothing (" +
                             std::to_string(bare) + " points shown)");
    }

    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const Shape &a = controls[i].shape, &b = controls[j].shape;
            eng::UiRect both{std::max(a.rect().x, b.rect().x), std::max(a.rect().y, b.rect().y), 0,
                             0};
            both.width = std::min(a.rect().x_max(), b.rect().x_max()) - both.x;
            both.height = std::min(a.rect().y_max(), b.rect().y_max()) - both.y;
            if (both.width <= 0 || both.height <= 0) continue;
            for (eng::Vec3 p : a.samples(both))
                if (a.solid_at(p) && b.solid_at(p)) {
                    faults.push_back(controls[i].item->object->name() + " overlaps " +
                                     controls[j].item->object->name());
                    break;
                }
        }
    return faults;
}

// One screen of the game: which scene to start, with what saved, and how to bring the panel up.
struct Screen {
    const char* name;
    int scene;
    std::vector<std::pair<std::string, int>> saved;
    std::function<void(CourseFixture&)> open;
    std::vector<std::string> must_show;  // controls the screen is known by
};

void PrintTo(const Screen& s, std::ostream* os) {
    *os << s.name;
}

template <class T>
T& first(CourseFixture& f) {
    return f.component<T>();
}

// The course scene after the walkthrough and the intro glide: the in-game interface is up, and on
// a first run the "How to play" card with it.
void play(CourseFixture& f) {
    f.frames(2);
    first<Check_Cam_Path>(f).Enable_Walkthrough();
    f.frames(2);
    first<Check_Cam_Path>(f).End_Walkthrough();
    f.simulate(2.5f);
}

void show_loading_rig(CourseFixture& f, bool tap_screen) {
    f.frames(2);
    auto& rig = first<Loading_Manager>(f);
    rig.Loading_Screen->set_active(true);
    if (tap_screen) rig.Button_Screen->set_active(true);
}

const std::pair<std::string, int> kFirstRun{"Instructions_Shown", 0};
const std::pair<std::string, int> kHintClosed{"Instructions_Shown", 1};

using Names = std::vector<std::string>;
const Names kPauseButtons = {"Button_Resume", "Button_Restart_Pause", "Button_Menu_Pause"};
const Names kCompletedButtons = {"Button_Next", "Button_Restart_Done", "Button_Menu_Done",
                                 "Button_Store_Done"};
const Names kFailedButtons = {"Button_Restart_Failed", "Button_Menu_Failed"};

Screen course(const char* name, std::vector<std::pair<std::string, int>> saved,
              void (UI_Manager::*panel)(), Names must_show) {
    return {name, 3, std::move(saved),
            [panel](CourseFixture& f) {
                play(f);
                (first<UI_Manager>(f).*panel)();
                f.simulate(2.5f);  // the replay runs under a result panel by then
            },
            std::move(must_show)};
}

Screen level_page(int page) {
    static const char* names[] = {"level selection, page 1", "level selection, page 2",
                                  "level selection, page 3", "level selection, page 4",
                                  "level selection, page 5"};
    Names buttons = {"Button_Back", "Button_Previous_Page", "Button_Next_Page"};
    for (int k = 1; k <= 10; ++k) buttons.push_back(std::to_string((page - 1) * 10 + k));
    return {names[page - 1],
            1,
            {},
            [page](CourseFixture& f) {
                f.frames(2);
                first<Main_Menu_UI>(f).On_Play_Clicked();
                f.frames(1);  // the page switcher's first frame opens page 1
                for (int i = 1; i < page; ++i) first<Level_Panel_Selectino>(f).Next_Panel();
                f.frames(1);
            },
            buttons};
}

std::vector<Screen> screens() {
    std::vector<Screen> out = {
        {"splash", 0, {}, [](CourseFixture& f) { f.frames(2); }, {}},
        {"loading screen", 0, {}, [](CourseFixture& f) { show_loading_rig(f, false); }, {}},
        {"tap screen",
         0,
         {},
         [](CourseFixture& f) { show_loading_rig(f, true); },
         {"Button_Screen"}},
        {"main menu",
         1,
         {},
         [](CourseFixture& f) { f.frames(2); },
         {"Button_Play", "Button_Store", "Button_More_Games", "Button_Quit", "Button_Sound",
          "Facebook", "Twitter", "Youtube"}},
        {"store",
         2,
         {},
         [](CourseFixture& f) { f.frames(2); },
         {"Button_Main_Menu", "Ball Chooser Previous", "Ball Chooser Next",
          "Theme Chooser Previous", "Theme Chooser Next", "Button_Play", "Button_More_Games"}},
        {"store, another ball and theme shown",
         2,
         {},
         [](CourseFixture& f) {
             f.frames(2);
             first<Store_Script>(f).On_Click_Next();
             first<Store_Script>(f).Swap_Track();
         },
         {"Button_Select", "Button_Track_Select"}},
        {"walkthrough",
         3,
         {kHintClosed},
         [](CourseFixture& f) {
             f.frames(2);
             first<Check_Cam_Path>(f).Enable_Walkthrough();
             f.frames(2);
         },
         {"Button_Speed"}},
        {"in-game, first run",
         3,
         {kFirstRun},
         play,
         {"Button_Pause", "Shoot_Button", "Button_Direction", "Button_Hint_OK"}},
        {"in-game", 3, {kHintClosed}, play, {"Button_Pause", "Shoot_Button", "Button_Direction"}},
        course("pause, first run", {kFirstRun}, &UI_Manager::On_Click_Pause, kPauseButtons),
        course("pause", {kHintClosed}, &UI_Manager::On_Click_Pause, kPauseButtons),
        course("completed, first run", {kFirstRun}, &UI_Manager::Open_Panel_Level_Completed,
               kCompletedButtons),
        course("completed, level 50", {kHintClosed, {"Selected_Level", 50}},
               &UI_Manager::Open_Panel_Level_Completed,
               {"Button_Restart_Done", "Button_Menu_Done", "Button_Store_Done"}),
        course("failed, first run", {kFirstRun}, &UI_Manager::Open_Panel_Level_Failed,
               kFailedButtons),
    };
    for (int page = 1; page <= 5; ++page) out.push_back(level_page(page));
    return out;
}

class PanelLayout : public ::testing::TestWithParam<Screen> {};

TEST_P(PanelLayout, ButtonsLieOnTheirPanelsAndTheScreenAndNothingCoversThem) {
    const Screen& s = GetParam();
    CourseFixture f(s.saved, s.scene);
    ASSERT_TRUE(f.ok);
    s.open(f);
    for (ScreenSize size : kScreenSizes) {
        std::vector<std::string> shown;
        std::vector<std::string> faults = layout_faults(f.world(), size, shown);
        for (const std::string& name : s.must_show)
            EXPECT_NE(std::find(shown.begin(), shown.end(), name), shown.end())
                << name << " is not shown";
        std::string all;
        for (const auto& line : faults) all += "\n  " + line;
        EXPECT_TRUE(faults.empty()) << describe(size) << ":" << all;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, PanelLayout, ::testing::ValuesIn(screens()),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             std::string n;
                             for (const char* c = info.param.name; *c; ++c)
                                 n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return n;
                         });

// Whether any widget of the first-run hint is drawn.
bool hint_drawn(CourseFixture& f) {
    eng::Object* hint = nullptr;
    for (eng::Object* o : f.world().objects())
        if (o && o->name() == "Canvas_Instruction") hint = o;
    if (!hint) return false;
    for (const eng::UiDrawItem& item : ui_draw_list(f.world()))
        if (is_below(*item.object, *hint)) return true;
    return false;
}

struct HintCase {
    const char* panel;
    void (UI_Manager::*open)();
};

void PrintTo(const HintCase& c, std::ostream* os) {
    *os << c.panel;
}

class FirstRunHint : public ::testing::TestWithParam<HintCase> {};

// The card would lie over the other panels' titles and buttons and over the replay behind them.
TEST_P(FirstRunHint, GoesAwayWhileAnotherPanelShows) {
    CourseFixture f({kFirstRun});
    ASSERT_TRUE(f.ok);
    play(f);
    ASSERT_TRUE(hint_drawn(f)) << "a first run shows the hint in play";
    (first<UI_Manager>(f).*GetParam().open)();
    f.frames(2);
    EXPECT_FALSE(hint_drawn(f));
}

INSTANTIATE_TEST_SUITE_P(
    Table, FirstRunHint,
    ::testing::Values(HintCase{"pause", &UI_Manager::On_Click_Pause},
                      HintCase{"completed", &UI_Manager::Open_Panel_Level_Completed},
                      HintCase{"failed", &UI_Manager::Open_Panel_Level_Failed}),
    [](const ::testing::TestParamInfo<HintCase>& info) {
        return kit::test_name(info.param.panel);
    });

TEST(FirstRunHint, ComesBackOnResume) {
    CourseFixture f({kFirstRun});
    ASSERT_TRUE(f.ok);
    play(f);
    first<UI_Manager>(f).On_Click_Pause();
    first<UI_Manager>(f).On_Click_Resume();
    f.frames(1);
    EXPECT_TRUE(hint_drawn(f));
}

// Where the main menu's title is drawn: the box round its glyphs, in screen pixels.
eng::UiRect title_glyphs(const eng::UiDrawItem& title) {
    // The game's default face; the title names no other.
    static const std::shared_ptr<eng::Font> face =
        eng::Font::load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    const eng::Text& t = *title.text;
    const eng::UiRect& r = title.screen_rect;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const eng::GlyphQuad& q :
         face->layout(t.lines(), int(std::lround(title.font_size_pixels)), t.line_spacing, r.x, r.y,
                      r.width, r.height, t.horizontal_alignment(), t.vertical_alignment())) {
        x0 = std::min({x0, q.x0, q.x1});
        x1 = std::max({x1, q.x0, q.x1});
        y0 = std::min({y0, q.y0, q.y1});
        y1 = std::max({y1, q.y0, q.y1});
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

class MainMenuBackdrop : public ::testing::TestWithParam<ScreenSize> {};

// The backdrop's flags stand clear of the title: a pole seen through the letters reads as part
// of them (at 4:3 one once stood in the title's last letter).
TEST_P(MainMenuBackdrop, NoFlagShowsThroughTheTitle) {
    const ScreenSize size = GetParam();
    CourseFixture f({}, 1);
    ASSERT_TRUE(f.ok);
    f.frames(2);
    f.world().input().set_screen_size(size.width, size.height);
    f.world().input().set_safe_insets(size.insets);
    const eng::UiDrawItem* title = nullptr;
    const std::vector<eng::UiDrawItem> items = ui_draw_list(f.world());
    for (const eng::UiDrawItem& item : items)
        if (item.text && item.object->name() == "Title") title = &item;
    ASSERT_NE(title, nullptr);
    const eng::UiRect text = title_glyphs(*title);
    const float margin = 0.02f * float(size.height);
    const eng::UiRect clear{text.x - margin, text.y - margin, text.width + 2 * margin,
                            text.height + 2 * margin};
    eng::Camera* camera = eng::Camera::main(f.world());
    ASSERT_NE(camera, nullptr);
    int flags = 0;
    for (eng::Object* o : f.world().objects()) {
        if (!o || o->name() != "Flag" || !o->active_in_hierarchy()) continue;
        ++flags;
        // The pole from the cup to its top, and the cloth's far corners (make_meshes.py's flag).
        const eng::Transform& t = o->transform();
        for (eng::Vec3 local : {eng::Vec3{0, 0, 0}, eng::Vec3{0, 0.31f, 0}, eng::Vec3{0, 0.62f, 0},
                                eng::Vec3{0.26f, 0.62f, 0}, eng::Vec3{0.26f, 0.46f, 0}}) {
            const eng::Vec3 p = camera->world_to_screen_point(
                t.transform_point(local), float(size.width), float(size.height));
            EXPECT_FALSE(p.z > 0 && clear.contains({p.x, p.y, 0}))
                << describe(size) << ": a flag at (" << p.x << ", " << p.y << ") in the title "
                << describe(text);
        }
    }
    EXPECT_GT(flags, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryScreenSize, MainMenuBackdrop, ::testing::ValuesIn(kScreenSizes),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                             std::string n = describe(info.param);
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

}  // namespace
