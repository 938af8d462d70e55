#pragma once
// The real course scene, loaded headless with the game's systems, for tests of the shot loop
// against the content players get.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/game_systems.h"
#include "engine/platform/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

class CourseFixture {
public:
    // `saved` is what the settings file holds before the game starts.
    explicit CourseFixture(std::vector<std::pair<std::string, int>> saved = {}, int scene = 3) {
        prepare(saved);
        ok = engine.start({MG_ASSETS_DIR, data, 1, scene});
    }
    // A scene file of its own (an edited course scene) in place of the build's scenes.
    struct SceneFile {
        std::filesystem::path path;
    };
    explicit CourseFixture(const SceneFile& scene,
                           std::vector<std::pair<std::string, int>> saved = {}) {
        prepare(saved);
        ok = engine.start_with_scene({MG_ASSETS_DIR, data, 1, 0}, scene.path);
    }
    ~CourseFixture() { std::filesystem::remove_all(data); }

    eng::World& world() { return engine.world(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(1.0f / 60.0f);
    }
    void simulate(float seconds) { frames(int(seconds * 60.0f + 0.5f)); }
    bool logged(const std::string& line) {
        for (const auto& l : engine.log().lines())
            if (l == line) return true;
        return false;
    }
    template <class T>
    T& component() {
        T* c = world().find_first_component<T>(true);
        if (!c) throw std::runtime_error("the course scene has no such component");
        return *c;
    }
    eng::Object& object(const char* name) {
        eng::Object* o = world().find(name);
        if (!o) throw std::runtime_error(std::string("no active object ") + name);
        return *o;
    }

    std::filesystem::path data;
    eng::Engine engine;
    bool ok = false;

private:
    void prepare(const std::vector<std::pair<std::string, int>>& saved) {
        static int counter = 0;
        data = std::filesystem::temp_directory_path() /
               ("mg-course-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        if (!saved.empty()) {
            eng::Log quiet;
            quiet.set_echo(false);
            eng::SettingsStore store(quiet);
            store.open(data / eng::SettingsStore::kFileName);
            for (auto& [key, value] : saved) store.set_int(key, value);
            store.save();
        }
        engine.log().set_echo(false);
        add_game_systems(engine, true);
    }
};
