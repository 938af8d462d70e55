/*
 * Counts frames and, once more than `updateInterval` of real time has passed, turns the count into
 * a rate and writes it to a label. The label lives on its own canvas, built when first needed and
 * removed when the setting turns it off or the component is disabled. Each refresh, shown or not,
 * restarts the count and the clock together.
 */
#include "ui/show_fps.h"

#include <algorithm>
#include <cstdio>

#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game_core/saved_keys.h"

MG_COMPONENT(ShowFps) {
    c.state(MG_F(gui))
        .field(MG_F(updateInterval))
        .unit("s")
        // lastInterval is run-time state in double precision, which scene files do not hold.
        .state(MG_F(frames))
        .field(MG_F(Follow_Setting));
}

// The same text on every device: a decimal point whatever the regional settings, so logs and
// screenshots compare across machines.
std::string ShowFps::label(float fps) {
    // The floor avoids dividing by zero: a rate of 0 prints as 100000000.0ms.
    float ms = 1000.0f / std::max(fps, 0.00001f);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1fms %.2fFPS", double(ms), double(fps));
    return buf;
}

void ShowFps::on_first_frame() {
    // Without this baseline the first rate would be spread over all the time since start-up and
    // read too low.
    lastInterval = world().time().real_time_since_startup;
    frames = 0;
}

void ShowFps::make_label() {
    eng::World& w = world();
    eng::Object& display = w.create_object("FPS Display");
    auto* canvas = display.add_component<eng::Canvas>();  // no camera: units are screen pixels
    canvas->sort_order = 100;
    canvas->match_width_or_height = 0.0f;
    eng::Object& text_object = w.create_object("FPS Text", &display.transform());
    auto* rect = text_object.add_component<eng::RectTransform>();
    rect->anchor_min = rect->anchor_max = rect->pivot = eng::Vec3{0, 0, 0};
    rect->position = {5, 55, 0};
    rect->size = {260, 30, 0};
    auto* text = text_object.add_component<eng::Text>();
    text->font_size = 20;
    text->color = eng::Color{1, 1, 1, 1};
    text->raycast_target = false;
    gui = text;
}

void ShowFps::on_update() {
    ++frames;
    double now = world().time().real_time_since_startup;
    if (now <= lastInterval + updateInterval) return;
    if (!wanted()) {
        drop_label();
        frames = 0;
        lastInterval = now;
        return;
    }
    if (!gui) make_label();
    // Divides by the time really elapsed, which overshoots the interval: 30 frames in 1.2 s give
    // 25, shown as "40.0ms 25.00FPS".
    float fps = float(double(frames) / (now - lastInterval));
    if (eng::Text* text = gui.get()) text->text = label(fps);
    frames = 0;
    lastInterval = now;
}

bool ShowFps::wanted() const {
    if (!Follow_Setting) return true;
    return saved_keys::read(world().settings(), saved_keys::Show_Fps) == 1;
}

void ShowFps::drop_label() {
    // Destroying the root takes the canvas along with its text child; clearing the handle lets a
    // later refresh build a new label.
    if (eng::Text* text = gui.get())
        world().destroy_immediate(text->object().transform().root()->object());
    gui = {};
}

void ShowFps::on_disable() {
    drop_label();
}
