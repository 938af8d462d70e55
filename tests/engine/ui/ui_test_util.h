#pragma once
// Shared by the interface tests: a world with an interface system, a pointer driven frame by
// frame as the window or the automation script drives it, and a component that records the
// calls its bound operations receive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input_state.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace ui_test {

// Logs "<object> <operation>[ <argument>]" for every call it receives by name.
class Recorder : public eng::Component {
public:
    static void describe(eng::ClassBuilder<Recorder>& b) {
        b.op("Poke", &Recorder::Poke).op("Add", &Recorder::Add).op("Say", &Recorder::Say);
    }
    void Poke() { record("Poke"); }
    void Add(int n) { record("Add " + std::to_string(n)); }
    void Say(std::string s) { record("Say " + s); }

private:
    void record(const std::string& what) { world().log().info(object().name() + " " + what); }
};

inline void register_types() {
    eng::Registry::global().add<Recorder>("Recorder");
}

class UiWorld {
public:
    explicit UiWorld(int width = 1280, int height = 720)
        : world_(eng::WorldServices{&log_, &random_, nullptr, &input_}) {
        register_types();
        log_.set_echo(false);
        input_.set_screen_size(width, height);
        world_.add_system(&ui_);
    }
    ~UiWorld() { world_.remove_system(&ui_); }

    eng::World& world() { return world_; }
    eng::Log& log() { return log_; }
    eng::InputState& input() { return input_; }
    eng::UiSystem& ui() { return ui_; }

    void frame() {
        world_.step_frame(1.0f / 60.0f);
        input_.end_frame();
    }
    // The pointer as a finger moves it, one frame per step.
    void press(float x, float y) {
        input_.set_touch_count(1);
        input_.pointer_down({x, y, 0});
        frame();
    }
    void move(float x, float y) {
        input_.pointer_move({x, y, 0});
        frame();
    }
    void release() {
        input_.set_touch_count(0);
        input_.pointer_up();
        frame();
    }
    // A press and a release within one frame, as a scripted click does.
    void tap(float x, float y) {
        input_.pointer_down({x, y, 0});
        input_.pointer_up();
        frame();
    }

    // A root canvas in screen-pixel space at the reference resolution of the screen.
    eng::Canvas& canvas(const std::string& name = "Canvas") {
        eng::Object& o = world_.create_object(name);
        auto* c = o.add_component<eng::Canvas>();
        c->reference_resolution = {float(input_.screen_width()), float(input_.screen_height()), 0};
        return *c;
    }
    // A widget with a point anchor at the parent's bottom-left, so `x, y` is its bottom-left corner
    // in canvas units, with an Image.
    eng::Object& widget(const std::string& name, eng::Object& parent, float x, float y, float w,
                        float h) {
        eng::Object& o = world_.create_object(name, &parent.transform());
        auto* rt = o.add_component<eng::RectTransform>();
        rt->anchor_min = rt->anchor_max = {0, 0, 0};
        rt->pivot = {0, 0, 0};
        rt->size = {w, h, 0};
        rt->position = {x, y, 0};
        o.add_component<eng::Image>();
        return o;
    }

    // Log lines recorded since the last call.
    std::vector<std::string> take_lines() {
        std::vector<std::string> out = log_.lines();
        log_.clear_history();
        return out;
    }

private:
    eng::Log log_;
    eng::Random random_;
    eng::InputState input_;
    eng::UiSystem ui_;
    eng::World world_;
};

}  // namespace ui_test
