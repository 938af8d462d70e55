#pragma once
// Shared by the interface tests: the kit's world with an interface system, a pointer driven frame by
// frame as the window or the automation script drives it, and a component that records the
// calls its bound operations receive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/kit/test_world.h"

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

// The kit's world with an interface system over a screen of the given size.
class UiWorld : public kit::TestWorld {
public:
    explicit UiWorld(int width = 1280, int height = 720) {
        register_types();
        input().set_screen_size(width, height);
        world().add_system(&ui_);
    }
    ~UiWorld() override { world().remove_system(&ui_); }

    eng::UiSystem& ui() { return ui_; }

    void frame() { frames(1); }
    // The pointer as a finger moves it, one frame per step.
    void press(float x, float y) {
        input().set_touch_count(1);
        input().pointer_down({x, y, 0});
        frame();
    }
    void move(float x, float y) {
        input().pointer_move({x, y, 0});
        frame();
    }
    void release() {
        input().set_touch_count(0);
        input().pointer_up();
        frame();
    }
    // A press and a release within one frame, as a scripted click does.
    void tap(float x, float y) {
        input().pointer_down({x, y, 0});
        input().pointer_up();
        frame();
    }

    // A root canvas in screen-pixel space at the reference resolution of the screen.
    eng::Canvas& canvas(const std::string& name = "Canvas") {
        eng::Object& o = world().create_object(name);
        auto* c = o.add_component<eng::Canvas>();
        c->reference_resolution = {float(input().screen_width()), float(input().screen_height()), 0};
        return *c;
    }
    // A widget with a point anchor at the parent's bottom-left, so `x, y` is its bottom-left corner
    // in canvas units, with an Image.
    eng::Object& widget(const std::string& name, eng::Object& parent, float x, float y, float w,
                        float h) {
        eng::Object& o = world().create_object(name, &parent.transform());
        auto* rt = o.add_component<eng::RectTransform>();
        rt->anchor_min = rt->anchor_max = {0, 0, 0};
        rt->pivot = {0, 0, 0};
        rt->size = {w, h, 0};
        rt->position = {x, y, 0};
        o.add_component<eng::Image>();
        return o;
    }

private:
    eng::UiSystem ui_;
};

}  // namespace ui_test
