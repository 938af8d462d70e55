#include "engine/platform/app_life_cycle.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "engine/analytics/analytics_sdk.h"
#include "engine/audio/audio_system.h"
#include "engine/platform/engine.h"
#include "engine/platform/window_driver.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/mesh.h"
#include "engine/render/render_assets.h"
#include "engine/scene/resources.h"
#include "engine/settings/settings_store.h"
#include "engine/window/sdl_window.h"

namespace {

namespace fs = std::filesystem;

// A started engine with a sound card (SDL's dummy driver in CI) and an offscreen window: the
// life-cycle events go in as SDL events, exactly as SDL hands them over on a phone, through the
// window's pump into the life cycle.
class AppLifeCycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        data_ = fs::temp_directory_path() / ("mg-life-" + std::to_string(getpid()));
        engine_.log().set_echo(false);
        audio_ = &engine_.add_system(std::make_unique<eng::AudioSystem>(engine_.log()));
        ASSERT_TRUE(engine_.start({"tests/engine/platform/fixtures/still", data_, 1, 0}))
            << ::testing::PrintToString(engine_.log().lines());
        eng::WindowDef def;
        def.width = 64;
        def.height = 36;
        def.vsync = false;
        ASSERT_TRUE(window_.open(def)) << window_.error();
    }
    void TearDown() override { fs::remove_all(data_); }

    // Pushes the events, pumps them through the window and hands the life-cycle ones on.
    // Returns what the pump returned (false: quit).
    bool send(std::initializer_list<SDL_EventType> types) {
        for (SDL_EventType type : types) {
            SDL_Event e{};
            e.type = type;
            SDL_PushEvent(&e);
        }
        const bool running = window_.pump_events(engine_.input());
        for (eng::AppEvent event : window_.take_app_events()) life_.handle(event);
        return running;
    }
    int saved_int(const std::string& key) {
        eng::Log log;
        log.set_echo(false);
        eng::SettingsStore stored(log);
        stored.open(engine_.settings().file());
        return stored.get_int(key, -1);
    }
    float& time_scale() { return engine_.world().time().time_scale; }

    fs::path data_;
    eng::Engine engine_;
    eng::AudioSystem* audio_ = nullptr;
    eng::SdlWindow window_;
    eng::AppLifeCycle life_{engine_};
};

TEST_F(AppLifeCycleTest, LeavingSavesTheSettingsSilencesTheSoundAndStopsTime) {
    ASSERT_TRUE(audio_->has_device()) << "SDL's dummy sound driver should open";
    EXPECT_TRUE(audio_->device_playing());
    engine_.settings().set_int("Coins", 120);
    ASSERT_EQ(saved_int("Coins"), -1);  // not on disk yet

    EXPECT_TRUE(send({SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND}));
    EXPECT_TRUE(life_.in_background());
    EXPECT_EQ(saved_int("Coins"), 120);
    EXPECT_TRUE(audio_->suspended());
    EXPECT_FALSE(audio_->device_playing());
    EXPECT_EQ(time_scale(), 0.0f);

    EXPECT_TRUE(send({SDL_APP_WILLENTERFOREGROUND, SDL_APP_DIDENTERFOREGROUND}));
    EXPECT_FALSE(life_.in_background());
    EXPECT_FALSE(audio_->suspended());
    EXPECT_TRUE(audio_->device_playing());
    EXPECT_EQ(time_scale(), 1.0f);
    EXPECT_TRUE(life_.take_came_back());
    EXPECT_FALSE(life_.take_came_back());  // once
}

// The game's own time scale comes back, whatever the order and repetition of the events: a
// paused course (scale 0) stays paused, and a second "leaving" does not take the stopped clock
// for the game's.
TEST_F(AppLifeCycleTest, ComingBackPutsBackTheGamesOwnTimeScale) {
    struct Case {
        float game_scale;
        std::vector<SDL_EventType> events;
        bool background;
        float scale_after;
    };
    const Case cases[] = {
        {1.0f,
         {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND, SDL_APP_WILLENTERFOREGROUND,
          SDL_APP_DIDENTERFOREGROUND},
         false,
         1.0f},
        {0.0f,
         {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND, SDL_APP_WILLENTERFOREGROUND,
          SDL_APP_DIDENTERFOREGROUND},
         false,
         0.0f},
        {0.5f, {SDL_APP_DIDENTERBACKGROUND, SDL_APP_DIDENTERFOREGROUND}, false, 0.5f},
        {0.5f,
         {SDL_APP_WILLENTERBACKGROUND, SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND,
          SDL_APP_DIDENTERFOREGROUND},
         false,
         0.5f},
        {0.5f, {SDL_APP_WILLENTERBACKGROUND}, true, 0.0f},
        {0.5f, {SDL_APP_WILLENTERFOREGROUND, SDL_APP_DIDENTERFOREGROUND}, false, 0.5f},
        {0.5f, {SDL_APP_LOWMEMORY}, false, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "game scale " << c.game_scale << ", " << c.events.size() << " events");
        time_scale() = c.game_scale;
        for (SDL_EventType type : c.events) send({type});
        EXPECT_EQ(life_.in_background(), c.background);
        EXPECT_EQ(time_scale(), c.scale_after);
        EXPECT_EQ(audio_->suspended(), c.background);
        send({SDL_APP_DIDENTERFOREGROUND});  // next case starts in front
    }
}

// Hears when the player leaves and comes back, in the order of the calls.
class AwayRecorder : public eng::AnalyticsSdk {
public:
    void start_session(const eng::AnalyticsSessionConfig&, std::string_view) override {}
    void log_event(std::string_view, const eng::AnalyticsParams&) override {}
    void app_left() override { calls += 'L'; }
    void app_returned() override { calls += 'R'; }
    std::string calls;
};

// An event as SDL hands it over: the window's focus (FOCUS_LOST / FOCUS_GAINED) or the phone's
// life-cycle events.
struct Happening {
    SDL_EventType type;
    SDL_WindowEventID window_event = SDL_WINDOWEVENT_NONE;
};
constexpr Happening kFocusLost{SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST};
constexpr Happening kFocusGained{SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED};
constexpr Happening kWillBack{SDL_APP_WILLENTERBACKGROUND}, kDidBack{SDL_APP_DIDENTERBACKGROUND},
    kWillFore{SDL_APP_WILLENTERFOREGROUND}, kDidFore{SDL_APP_DIDENTERFOREGROUND};

// The window losing the focus is leaving, as the background is: the analytics hear one
// absence however the two overlap, and it ends only when both are over. Focus alone stops
// neither the game's time nor its sound.
TEST_F(AppLifeCycleTest, FocusAndBackgroundMakeOneAbsenceForTheAnalytics) {
    auto& recorder = engine_.add_system(std::make_unique<AwayRecorder>());
    struct Case {
        const char* name;
        std::vector<Happening> events;
        const char* calls;
        bool time_runs;
    };
    const Case cases[] = {
        {"desktop window behind another and back", {kFocusLost, kFocusGained}, "LR", true},
        {"focus lost twice", {kFocusLost, kFocusLost, kFocusGained}, "LR", true},
        {"still behind", {kFocusLost}, "L", true},
        {"focus gained while in front", {kFocusGained}, "", true},
        {"phone: focus goes first and comes last",
         {kFocusLost, kWillBack, kDidBack, kWillFore, kDidFore, kFocusGained},
         "LR",
         true},
        {"phone: back in front but not yet focused",
         {kFocusLost, kWillBack, kDidBack, kWillFore, kDidFore},
         "L",
         true},
        {"phone: background without focus events",
         {kWillBack, kDidBack, kWillFore, kDidFore},
         "LR",
         true},
        {"in the background", {kDidBack, kFocusLost}, "L", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.calls.clear();
        time_scale() = 1.0f;
        for (const Happening& h : c.events) {
            SDL_Event e{};
            e.type = h.type;
            e.window.event = static_cast<Uint8>(h.window_event);
            SDL_PushEvent(&e);
            window_.pump_events(engine_.input());
            for (eng::AppEvent event : window_.take_app_events()) life_.handle(event);
        }
        EXPECT_EQ(recorder.calls, c.calls);
        EXPECT_EQ(time_scale() == 1.0f, c.time_runs);
        EXPECT_EQ(audio_->suspended(), !c.time_runs);
        // Every case starts in front and focused.
        for (eng::AppEvent event : {eng::AppEvent::DidEnterForeground, eng::AppEvent::FocusGained})
            life_.handle(event);
    }
}

TEST_F(AppLifeCycleTest, TerminatingSavesTheSettingsAndQuits) {
    engine_.settings().set_int("Level", 7);
    EXPECT_FALSE(send({SDL_APP_TERMINATING}));
    EXPECT_EQ(saved_int("Level"), 7);
}

// What low memory lets go of comes back on the next request; what is in use, or was made in
// code (and so cannot be loaded again), stays.
TEST_F(AppLifeCycleTest, LowMemoryLetsGoOfWhatLoadsAgain) {
    eng::World& world = engine_.world();
    world.resources().add_root(MG_ASSETS_DIR "/sounds");  // the build makes them
    world.resources().add_root(MG_ASSETS_DIR "/meshes");
    auto& assets = eng::RenderAssets::of(world);
    auto held_clip = audio_->clip(world, "button_click");
    std::weak_ptr<const eng::AudioClip> idle_clip = audio_->clip(world, "ball_hit");
    auto held_mesh = assets.mesh("cube");
    std::weak_ptr<eng::Mesh> idle_mesh = assets.mesh("hole");
    auto made = std::make_shared<eng::Mesh>();
    assets.add("made in code", made);
    std::weak_ptr<eng::Mesh> made_weak = made;
    made.reset();
    ASSERT_TRUE(held_clip && !idle_clip.expired() && held_mesh && !idle_mesh.expired());

    EXPECT_TRUE(send({SDL_APP_LOWMEMORY}));
    EXPECT_TRUE(idle_clip.expired());
    EXPECT_TRUE(idle_mesh.expired());
    EXPECT_FALSE(made_weak.expired());
    EXPECT_EQ(audio_->clip(world, "button_click"), held_clip);
    EXPECT_EQ(assets.mesh("cube"), held_mesh);
    EXPECT_EQ(assets.mesh("made in code"), made_weak.lock());
    // And the ones let go load again.
    EXPECT_NE(audio_->clip(world, "ball_hit"), nullptr);
    EXPECT_NE(assets.mesh("hole"), nullptr);
    EXPECT_EQ(world.content_error_count(), 0u);
    EXPECT_NE(engine_.log().lines().back().find("Low memory: let go of 1 sound(s) and 1 mesh"),
              std::string::npos)
        << engine_.log().lines().back();
}

// The phone's back key is the desktop's Escape, by key code or (some keyboards) by scan code.
TEST_F(AppLifeCycleTest, TheBackKeyIsEscape) {
    struct Case {
        SDL_Keycode sym;
        SDL_Scancode scancode;
    };
    const Case cases[] = {{SDLK_AC_BACK, SDL_SCANCODE_AC_BACK},
                          {SDLK_AC_BACK, SDL_SCANCODE_UNKNOWN},
                          {SDLK_UNKNOWN, SDL_SCANCODE_AC_BACK}};
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = c.sym;
        e.key.keysym.scancode = c.scancode;
        SDL_PushEvent(&e);
        window_.pump_events(engine_.input());
        EXPECT_TRUE(engine_.input().key_held("Escape")) << c.sym << " " << c.scancode;
        e.type = SDL_KEYUP;
        SDL_PushEvent(&e);
        window_.pump_events(engine_.input());
        EXPECT_TRUE(engine_.input().key_released("Escape")) << c.sym << " " << c.scancode;
        EXPECT_FALSE(engine_.input().key_held("Escape"));
        engine_.step(1.0f / 60.0f);  // clears the frame's edges
    }
}

}  // namespace

namespace {

// Watches the frames the loop steps: how many, and the longest real duration one was given.
class FrameWatch : public eng::WorldSystem {
public:
    void frame_begin(eng::World& world) override {
        ++frames;
        longest = std::max(longest, world.time().unscaled_delta);
    }
    int frames = 0;
    float longest = 0.0f;
};

// The window loop itself: nothing is stepped while the app is away, and the first frame back
// is not handed the time spent away (it would jump the game by the longest frame allowed).
TEST_F(AppLifeCycleTest, TheWindowLoopStandsStillWhileAwayAndResumesWithoutAJump) {
    auto& watch = engine_.add_system(std::make_unique<FrameWatch>());
    eng::GlRenderer renderer;
    std::string error;
    ASSERT_TRUE(renderer.init(error)) << error;
    SDL_Event away{};
    away.type = SDL_APP_DIDENTERBACKGROUND;
    SDL_PushEvent(&away);
    std::thread system([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        SDL_Event back{};
        back.type = SDL_APP_DIDENTERFOREGROUND;
        SDL_PushEvent(&back);
    });
    const auto start = std::chrono::steady_clock::now();
    eng::WindowDriver::Def def;
    def.seconds = 0.1;
    const int code = eng::WindowDriver().run(engine_, window_, renderer, nullptr, def);
    system.join();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(code, 0);
    EXPECT_GE(wall, 0.5);  // it waited for the way back
    EXPECT_GT(watch.frames, 0);
    // The longest frame allowed is a third of a second; a plain frame here takes milliseconds.
    EXPECT_LT(watch.longest, 0.3f) << "a frame was given the time spent away";
    EXPECT_EQ(time_scale(), 1.0f);
}

}  // namespace
