// Cost of the interface per frame in a scene the size of the course scene: thousands of scene
// objects with components (the 50 courses) beside one canvas of 200 widgets.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input_state.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/settings/settings_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_system.h"

namespace {

class Piece : public eng::Component {};

struct Scene {
    eng::Log log;
    eng::Random random;
    eng::InputState input;
    eng::SettingsStore settings{log};  // never opened: nothing is written
    eng::UiSystem ui;
    std::unique_ptr<eng::World> world;

    explicit Scene(int scene_objects) {
        log.set_echo(false);
        world = std::make_unique<eng::World>(eng::WorldServices{log, random, settings, input});
        for (int i = 0; i < scene_objects; ++i)
            world->create_object("Piece").add_component<Piece>();
        eng::Object& root = world->create_object("Canvas");
        root.add_component<eng::Canvas>();
        for (int i = 0; i < 100; ++i) {
            eng::Object& w = world->create_object("Widget", &root.transform());
            auto* rt = w.add_component<eng::RectTransform>();
            rt->position = {float(i % 10) * 60 - 300, float(i / 10) * 40 - 200, 0};
            w.add_component<eng::Image>();
            eng::Object& label = world->create_object("Label", &w.transform());
            label.add_component<eng::RectTransform>();
            label.add_component<eng::Text>()->text = "Shots Remaining : 3";
        }
        world->add_system(&ui);
    }
    ~Scene() { world->remove_system(&ui); }
};

void BM_DrawList(benchmark::State& state) {
    Scene s(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(eng::ui_draw_list(*s.world));
}
BENCHMARK(BM_DrawList)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One frame's event pass with a tap on a widget: layout plus two hit tests.
void BM_TapFrame(benchmark::State& state) {
    Scene s(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        s.input.pointer_down({640, 360, 0});
        s.input.pointer_up();
        s.ui.before_update(*s.world);
        s.input.end_frame();
    }
}
BENCHMARK(BM_TapFrame)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
