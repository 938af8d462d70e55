#include "engine/scene/scene_manager.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/asset_file.h"
#include "engine/core/json_text.h"
#include "engine/core/regular_file.h"
#include "engine/scene/content_error.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_data.h"
#include "engine/scene/scene_parser.h"
#include "engine/scene/world.h"

namespace eng {

namespace fs = std::filesystem;

namespace {
// Objects whose references an asynchronous load checks per frame, after the frame that reads
// and checks the objects themselves; the 6,000 objects of the course scene take a handful of
// frames, so progress is visible without stretching the load.
constexpr size_t kCheckBudget = 1000;

// A build list names files below its own folder: a damaged or hostile list must not make the
// game read files elsewhere.
bool stays_inside(const std::string& entry) {
    const fs::path p(entry);
    // Joining with / lets an absolute entry replace the list's folder instead of extending it, so
    // anything with a root is refused.
    if (entry.empty() || p.has_root_name() || p.has_root_directory()) return false;
    // Whole parts are compared: "a..b/x" passes, "a/../x" does not.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}
}  // namespace

SceneManager::SceneManager(World& world) : world_(world) {}
std::string SceneManager::active_scene_name() const {
    // active_ is -1 until a scene is activated, and a new, shorter list can leave it past the end.
    if (active_ < 0 || static_cast<size_t>(active_) >= scenes_.size()) return {};
    return scenes_[static_cast<size_t>(active_)].stem().string();
}

// Defined here because destroying the unique_ptr needs the full SceneParser type, which the header
// only declares.
SceneManager::~SceneManager() = default;

bool SceneManager::load_build_list(const fs::path& file) {
    std::string in, why;
    if (read_asset_file(file, in, why, file_caps::kScene) != AssetRead::Done) {
        world_.report_content_error(file.string() + ": cannot be read (" + why + ")");
        return false;
    }
    try {
        nlohmann::json j;
        if (JsonProblem problem; !parse_json_text(in, j, problem))
            throw ContentError("not valid JSON (" + problem.what + ")");
        // Compared as JSON values: value("format", "") throws a type error for "format": 5.
        if (!j.is_object() || j.find("format") == j.end() || j["format"] != "minigolf-build" ||
            j.find("version") == j.end() || j["version"] != 1 || j.find("scenes") == j.end() ||
            !j["scenes"].is_array())
            throw ContentError(
                "expected {\"format\": \"minigolf-build\", \"version\": 1, \"scenes\": [...]}");
        // Built aside, so a bad entry cannot leave half a list behind.
        std::vector<fs::path> scenes;
        for (const auto& s : j["scenes"]) {
            if (!s.is_string()) throw ContentError("every scene must be a path");
            if (!stays_inside(s.get<std::string>()))
                throw ContentError("scene \"" + printable_bytes(s.get<std::string>()) +
                                   "\" is outside the scenes folder (give a path below it, "
                                   "without \"..\")");
            scenes.push_back(file.parent_path() / s.get<std::string>());
        }
        scenes_ = std::move(scenes);
    } catch (const std::exception& e) {
        world_.report_content_error(file.string() + ": " + e.what());
        return false;
    }
    return true;
}

void SceneManager::load(int index) {
    queue_.push_back({index, false, nullptr});
}

std::shared_ptr<AsyncLoad> SceneManager::load_async(int index) {
    // The queue and the caller share this object; the load goes on even if the caller drops its
    // pointer.
    auto op = std::make_shared<AsyncLoad>();
    op->scene = index;
    queue_.push_back({index, true, op});
    return op;
}

bool SceneManager::read_file(int index, std::string& text, std::string& error) {
    if (index < 0 || static_cast<size_t>(index) >= scenes_.size()) {
        error = "scene " + std::to_string(index) + " is not in the build list (it holds " +
                std::to_string(scenes_.size()) + " scene(s))";
        return false;
    }
    std::string why;
    if (read_asset_file(scenes_[index], text, why, file_caps::kScene) != AssetRead::Done) {
        error = scenes_[index].string() + ": cannot be read (scene " + std::to_string(index) +
                ": " + why + ")";
        return false;
    }
    return true;
}

void SceneManager::activate(int index, SceneParser& parser) {
    SceneData data = parser.take();
    world_.unload_scene_objects();
    world_.set_current_scene(index);
    active_ = index;
    build_scene(world_, data);
    ++built_;
    world_.send_after_load();
}

bool SceneManager::load_now(int index) {
    std::string text, error;
    if (!read_file(index, text, error)) {
        world_.report_content_error(error);
        return false;
    }
    try {
        SceneParser parser(scenes_[index].string(), &world_.resources());
        parser.begin(text);
        parser.check_some(SIZE_MAX);
        // Checked, the text is read no more; the course scene's is megabytes that would
        // otherwise stay through the build, at the load's peak.
        std::string().swap(text);
        activate(index, parser);
    } catch (const ContentError& e) {
        world_.report_content_error(e.what());
        return false;
    }
    return true;
}

void SceneManager::fail(Request& r, const std::string& message) {
    world_.report_content_error(message);
    if (r.op) {
        r.op->failed = true;
        r.op->done = true;
    }
    parser_.reset();
    std::string().swap(pending_text_);
    stage_ = 0;
    queue_.pop_front();
}

void SceneManager::update() {
    if (queue_.empty()) return;
    Request& r = queue_.front();
    if (!r.async) {
        Request done = r;
        queue_.pop_front();
        load_now(done.index);
        return;
    }
    try {
        switch (stage_) {
            case 0: {  // read
                std::string error;
                if (!read_file(r.index, pending_text_, error)) return fail(r, error);
                r.op->progress = 0.1f;
                stage_ = 1;
                return;
            }
            case 1:  // parse
                parser_ =
                    std::make_unique<SceneParser>(scenes_[r.index].string(), &world_.resources());
                parser_->begin(pending_text_);
                r.op->progress = 0.3f;
                stage_ = 2;
                return;
            case 2:  // check, a chunk per frame
                if (parser_->check_some(kCheckBudget)) {
                    std::string().swap(pending_text_);  // clear() would keep the buffer
                    stage_ = 3;
                }
                r.op->progress = 0.3f + 0.6f * parser_->fraction_checked();
                return;
            default: {  // build: the old scene goes and the new one wakes in the same frame
                auto op = r.op;
                auto parser = std::move(parser_);
                stage_ = 0;
                queue_.pop_front();
                activate(op->scene, *parser);
                op->progress = 1.0f;
                op->done = true;
                return;
            }
        }
    } catch (const ContentError& e) {
        fail(r, e.what());
    }
}

}  // namespace eng
