#pragma once
// Shared by the scene benchmarks: components shaped like the game's (a few designer-set fields,
// references between objects) and a generated course scene file.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input_state.h"
#include "engine/scene/component.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/settings/settings_store.h"

namespace scene_bench {

class Piece : public eng::Component {
public:
    float speed = 1.0f;
    int index = 0;
    std::string label;
    eng::Vec3 offset;
    eng::Handle<eng::Object> next;
    eng::Handle<Piece> partner;
    int updates = 0;

    static void describe(eng::ClassBuilder<Piece>& b) {
        b.field("speed", &Piece::speed)
            .field("index", &Piece::index)
            .field("label", &Piece::label)
            .field("offset", &Piece::offset)
            .field("next", &Piece::next)
            .field("partner", &Piece::partner);
    }

protected:
    void on_update() override { ++updates; }
};

inline void register_classes() {
    eng::Registry::global().add<Piece>("Piece");
}

// `courses` root trees of `per_course` objects each (a root, pieces below it, a child below
// every fourth piece), inactive except the first, as the course scene holds its courses. Every
// piece carries a Piece with a few fields set and references to its course root and neighbour.
inline std::filesystem::path write_course_scene(int courses, int per_course) {
    auto dir =
        std::filesystem::temp_directory_path() / ("mg-bench-scene-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    auto file = dir / "course_scene.json";
    std::ofstream out(file);
    out << "{\"format\": \"minigolf-scene\", \"version\": 1, \"objects\": [\n";
    int id = 1;
    for (int c = 0; c < courses; ++c) {
        const int root = id++;
        out << (c ? ",\n" : "") << "{\"id\": " << root << ", \"name\": \"Course_" << c + 1 << "\""
            << (c ? ", \"active\": false" : "") << ", \"children\": [\n";
        int made = 1;
        int previous = 0;
        for (int p = 0; made < per_course; ++p) {
            const int self = id++;
            ++made;
            out << (p ? ",\n" : "") << "  {\"id\": " << self << ", \"name\": \"Piece_" << p
                << "\", \"position\": [" << p * 2 << ", 0, " << p % 7 << "], \"rotation\": [0, "
                << (p * 15) % 360
                << ", 0], \"components\": [{\"type\": \"Piece\", \"fields\": {\"speed\": "
                << 1 + p % 5 << ", \"index\": " << p
                << ", \"label\": \"piece\", \"offset\": [0, 0.5, 0], \"next\": {\"object\": "
                << root << "}"
                << (p ? ", \"partner\": {\"object\": " + std::to_string(previous) + "}" : "")
                << "}}]";
            if (p % 4 == 0 && made < per_course) {
                out << ", \"children\": [{\"id\": " << id++
                    << ", \"name\": \"Socket\", \"position\": [0, 1, 0]}]";
                ++made;
            }
            out << "}";
            previous = self;
        }
        out << "]}";
    }
    out << "\n]}\n";
    return file;
}

// A world with the services its components may reach; the log is kept quiet.
struct BenchWorld {
    eng::Log log;
    eng::Random random;
    eng::InputState input;
    eng::SettingsStore settings{log};  // never opened: nothing is written
    eng::World world{eng::WorldServices{log, random, settings, input}};
    BenchWorld() { log.set_echo(false); }
};

}  // namespace scene_bench
