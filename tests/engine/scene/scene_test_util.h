#pragma once
// Shared by the scene tests: the kit's world with the test classes registered, and small
// components that write every lifecycle moment they receive into the world's log, so a test can
// compare the order of events across objects.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "tests/kit/test_world.h"

namespace scene_test {

using kit::Lines;

// Logs "<object name> <moment>" for each lifecycle moment. Per-frame moments are logged only with
// `log_frames` set, so load-order tests stay readable. Designer-set fields and operations give the
// scene-file, template and delayed-call tests something to set, copy and call.
class Probe : public eng::Component {
public:
    bool log_frames = false;
    int count = 0;
    int stop_after = -1;  // Ping cancels its pending Pings once count reaches this
    float speed = 1.5f;
    std::string label;
    eng::Vec3 offset;
    eng::Quat facing;
    eng::Color tint = eng::Color::white();
    eng::Handle<eng::Object> target;  // activated by on_create when set
    eng::Handle<Probe> partner;
    std::vector<eng::Handle<eng::Object>> stops;
    eng::ResourceRef prefab;

    // Behaviour a fixture cannot express, run from on_update; it may reset itself.
    std::function<void(Probe&)> update_hook;

    static void describe(eng::ClassBuilder<Probe>& b) {
        b.field("log_frames", &Probe::log_frames)
            .field("count", &Probe::count)
            .field("speed", &Probe::speed)
            .field("label", &Probe::label)
            .field("offset", &Probe::offset)
            .field("facing", &Probe::facing)
            .field("tint", &Probe::tint)
            .field("target", &Probe::target)
            .field("partner", &Probe::partner)
            .field("stops", &Probe::stops)
            .field("prefab", &Probe::prefab)
            .op("Ping", &Probe::Ping)
            .op("Pong", &Probe::Pong)
            .op("Add", &Probe::Add);
    }
    void Ping() {
        ++count;
        say("Ping");
        if (count == stop_after) cancel_invoke("Ping");
    }
    void Pong() { say("Pong"); }
    void Add(int n) { count += n; }

    void say(std::string_view what) {
        world().log().info(object().name() + " " + std::string(what));
    }

protected:
    void on_create() override {
        say("create");
        if (eng::Object* t = target.get()) t->set_active(true);
    }
    void on_enable() override { say("enable"); }
    void on_after_load() override { say("after_load"); }
    void on_first_frame() override { say("first_frame"); }
    void on_physics_step() override {
        if (log_frames) say("physics");
    }
    void on_update() override {
        if (log_frames) say("update");
        if (update_hook) {
            auto hook = update_hook;  // a copy: the hook may reset itself while it runs
            hook(*this);
        }
    }
    void on_late_update() override {
        if (log_frames) say("late_update");
    }
    void on_disable() override { say("disable"); }
    void on_destroy() override { say("destroy"); }
};

// A second registered class, and one derived from Probe (inherits its fields and operations and
// replaces Ping).
class Marker : public eng::Component {
public:
    int value = 7;
    static void describe(eng::ClassBuilder<Marker>& b) { b.field("value", &Marker::value); }
};

class LoudProbe : public Probe {
public:
    void Ping() { say("PING"); }
    static void describe(eng::ClassBuilder<LoudProbe>& b) {
        b.replace_op("Ping", &LoudProbe::Ping);
    }
};

inline void register_test_classes() {
    auto& r = eng::Registry::global();
    r.add<Probe>("Probe");
    r.add<Marker>("Marker");
    r.add<LoudProbe, Probe>("LoudProbe");
}

// The directory of the fixture files.
inline std::filesystem::path fixtures() {
    return MG_SCENE_FIXTURES;
}

// The kit's world with the test classes registered and a probe builder.
class TestWorld : public kit::TestWorld {
public:
    TestWorld() { register_test_classes(); }

    // An object with a Probe; `before_create` runs on the probe before its on_create, as the
    // fields of a scene file would be set before it.
    Probe& probe(std::string name, std::function<void(Probe&)> before_create = {},
                 eng::Transform* parent = nullptr) {
        world().begin_batch();
        eng::Object& o = world().create_object(std::move(name), parent);
        Probe* p = o.add_component<Probe>();
        if (before_create) before_create(*p);
        world().end_batch();
        return *p;
    }
};

using kit::index_of;

}  // namespace scene_test
