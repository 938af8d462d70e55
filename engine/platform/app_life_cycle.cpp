/*
 * Reacts to the system's app events by stopping and resuming sound and game time, saving settings
 * and freeing memory. Two flags, background and focus, combine in update_away() into the single
 * state the analytics hear about.
 */
#include "engine/platform/app_life_cycle.h"

#include <utility>

#include "engine/analytics/analytics_sdk.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/platform/engine.h"
#include "engine/render/render_assets.h"

namespace eng {

void AppLifeCycle::handle(AppEvent event) {
    switch (event) {
        case AppEvent::WillEnterBackground:
        case AppEvent::DidEnterBackground:
            // The Will and Did events may both arrive, and only the first may act: a second
            // leave() would store the stopped time scale of 0 as the game's own, and come_back()
            // would leave time standing.
            if (!in_background_) leave();
            break;
        case AppEvent::WillEnterForeground:
        case AppEvent::DidEnterForeground:
            if (in_background_) come_back();
            break;
        case AppEvent::LowMemory:
            free_memory();
            break;
        case AppEvent::Terminating:
            engine_.settings().save();
            engine_.log().flush();
            break;
        case AppEvent::FocusLost:
            focused_ = false;
            update_away();
            break;
        case AppEvent::FocusGained:
            focused_ = true;
            update_away();
            break;
    }
}

void AppLifeCycle::update_away() {
    const bool away = in_background_ || !focused_;
    // Tells the analytics about changes only. Losing focus and then going to the background is one
    // departure, and the return counts once both are undone.
    if (away == away_) return;
    away_ = away;
    if (auto* analytics = engine_.world().find_system<AnalyticsSdk>()) {
        if (away)
            analytics->app_left();
        else
            analytics->app_returned();
    }
}

bool AppLifeCycle::take_came_back() {
    // Reading clears the flag, so one caller per return sees it.
    return std::exchange(came_back_, false);
}

void AppLifeCycle::leave() {
    in_background_ = true;
    World& world = engine_.world();
    engine_.settings().save();
    if (auto* audio = world.find_system<AudioSystem>()) audio->set_suspended(true);
    // Must be read before the next line overwrites it.
    time_scale_ = world.time().time_scale;
    world.time().time_scale = 0.0f;
    update_away();
    engine_.log().info("In the background: settings saved, sound and time stopped");
    // Flushed now because the app may be ended while in the background.
    engine_.log().flush();
}

void AppLifeCycle::come_back() {
    in_background_ = false;
    came_back_ = true;
    World& world = engine_.world();
    world.time().time_scale = time_scale_;
    if (auto* audio = world.find_system<AudioSystem>()) audio->set_suspended(false);
    update_away();
    engine_.log().info("Back in the foreground");
}

void AppLifeCycle::free_memory() {
    World& world = engine_.world();
    size_t sounds = 0;
    // Without an audio system the count stays 0.
    if (auto* audio = world.find_system<AudioSystem>()) sounds = audio->free_unused_clips();
    const size_t assets = RenderAssets::of(world).drop_unused();
    engine_.log().info("Low memory: let go of " + std::to_string(sounds) + " sound(s) and " +
                       std::to_string(assets) + " mesh(es) and texture(s)");
}

}  // namespace eng
