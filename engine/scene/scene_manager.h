#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class SceneParser;
class World;

// Progress of an asynchronous scene load, observed once per frame.
struct AsyncLoad {
    int scene = -1;
    bool done = false;
    bool failed = false;    // done, but the file was broken: the old scene stays
    float progress = 0.0f;  // 0..1; 1 once done
};

// The build's scenes by index, loaded from files. A load replaces every object not marked to
// survive scene changes; then the new objects get on_create, and new and surviving objects get
// the after-load moment. Loads requested during a frame run from the next frame on, one at a time.
class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();

    // Reads the build list: {"format": "minigolf-build", "version": 1, "scenes": [paths]} with
    // paths relative to the list file. Returns false after reporting a content error; the
    // previous list then stays.
    bool load_build_list(const std::filesystem::path& file);
    void set_build_list(std::vector<std::filesystem::path> scenes) { scenes_ = std::move(scenes); }
    size_t scene_count() const { return scenes_.size(); }
    int active_scene() const { return active_; }
    // The active scene's name: its file's name without the extension ("course"), or "" when none.
    std::string active_scene_name() const;

    // Blocking load, done whole at the start of the next frame.
    void load(int index);
    // Spread over frames: read, parse, check in chunks, then build in one step.
    std::shared_ptr<AsyncLoad> load_async(int index);
    // Loads right now (start-up, tests). Returns false after reporting a content error.
    bool load_now(int index);

    void update();  // the world calls this at the start of each frame
    // Scenes built since construction (each load that replaced the scene counts once).
    uint64_t scenes_built() const { return built_; }

private:
    struct Request {
        int index;
        bool async;
        std::shared_ptr<AsyncLoad> op;
    };
    // False with `error` naming the scene and, when listed, its file.
    bool read_file(int index, std::string& text, std::string& error);
    void activate(int index, class SceneParser& parser);
    void fail(Request& r, const std::string& message);

    World& world_;
    std::vector<std::filesystem::path> scenes_;
    std::deque<Request> queue_;
    std::unique_ptr<SceneParser> parser_;  // the async load in progress
    std::string pending_text_;
    int stage_ = 0;
    int active_ = -1;
    uint64_t built_ = 0;
};

}  // namespace eng
