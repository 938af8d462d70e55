#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/automation/script.h"
#include "engine/math/vec3.h"
#include "engine/scene/registry.h"

namespace eng {

class Component;
class Object;
class World;

// What the runner needs from the parts of the engine that come and go with the build: the
// interface layer (where a named widget is on screen) and the window (screenshots).
struct ScriptHooks {
    // Screen point, in pixels from the bottom-left, of the active interface object `name`.
    std::function<std::optional<Vec3>(World&, std::string_view name)> find_pointer_target;
    // Writes a PNG of what the player sees; false when it could not.
    std::function<bool(const std::string& path)> screenshot;
    // Runs a verb the script's parser was given (ScriptVerbs). It may ask for frames to run, and
    // for `then` to be called once they have run, before the next command; an error fails the
    // run at the command's line.
    struct VerbResult {
        std::string error;
        long long frames = 0;
        std::function<std::string()> then;
    };
    std::function<VerbResult(const ScriptCommand&)> verb;
    // The object at a path ("Track__0/1_Start"), for `print object` and members addressed as
    // PATH:TYPE.NAME; unset, a path is one object name (the first active object so named).
    std::function<Object*(World&, std::string_view path)> find_object;
    // Runs `call`'s operation instead of the runner (the editor makes it one undoable edit);
    // returns what is wrong, and then the call must have changed nothing.
    std::function<std::string(Component&, const OperationInfo&, const std::vector<Arg>&)> call;
    // Told before `wait` or `frames` lets frames run (the editor records what tools do in them).
    std::function<void(const ScriptCommand&)> before_frames;
};

// Drives the game from an automation script, one frame at a time. The frame loop calls
// before_frame() before every frame; it runs commands until one needs frames to pass.
//
// Frames taken by commands: `wait S` runs round(S / dt) frames, `frames N` N frames; `click` runs
// two (pointer down, then up), `drag` two (down on the object, then moved), `release` and `key`
// one each; `wait-until` one frame at a time until the text appears in a log line logged after
// the previous wait-until's match. Every other command takes no frame.
//
// Log lines are matched as they arrive (a listener on the world's log), so `expect-log` and
// `wait-until` work whatever the log keeps in memory.
class ScriptRunner {
public:
    ScriptRunner(Script script, World& world, ScriptHooks hooks, float frame_dt);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Checks class, field and operation names against the registry, so a typo fails before the
    // run starts. Returns false with "FILE:LINE: what" in `error`.
    bool check_names(std::string& error) const;

    // True: run one frame. False: the script has finished; exit_code() tells how.
    bool before_frame();
    bool finished() const { return finished_; }
    int exit_code() const { return exit_code_; }

private:
    void execute(const ScriptCommand& c);
    void fail(const ScriptCommand& c, const std::string& what);
    void finish(int code);
    bool press_on(const ScriptCommand& c, const std::string& name);
    void do_call(const ScriptCommand& c);
    void do_print(const ScriptCommand& c);
    void do_expect(const ScriptCommand& c);
    void do_set(const ScriptCommand& c);
    void hear(const std::string& line);
    // The component a member text names: TYPE (the first live one in the loaded scenes),
    // PATH:TYPE, PATH:TYPE#K (the K-th of that type on the object, from 0) or PATH:#I (the
    // object's I-th component); `name` gets the field or operation name after the dot.
    Component* find_component(const ScriptCommand& c, const std::string& member, std::string& name);
    Object* find_object(std::string_view path) const;

    Script script_;
    World& world_;
    ScriptHooks hooks_;
    float dt_;
    size_t pc_ = 0;
    // Input steps still to apply, each followed by one frame.
    std::deque<std::function<void()>> steps_;
    long long frames_left_ = 0;
    // A hooked verb's step once its frames have run, and the command it belongs to.
    std::function<std::string()> then_;
    const ScriptCommand* then_command_ = nullptr;
    // The wait-until in progress.
    const ScriptCommand* waiting_ = nullptr;
    std::string wait_text_;
    double wait_timeout_ = 0.0;
    double waited_ = 0.0;
    // The texts of the script's wait-untils in order. Each line matches at most the first of them
    // not matched yet, so wait-until k is satisfied once matched_waits_ > k, whether its line
    // came before or after the command began.
    std::vector<std::string> wait_texts_;
    size_t matched_waits_ = 0;
    size_t started_waits_ = 0;
    // Every expect-log text of the script, and those a log line has equalled so far.
    std::unordered_set<std::string> expected_lines_;
    std::unordered_set<std::string> seen_lines_;
    int listener_ = 0;
    bool finished_ = false;
    int exit_code_ = 0;
};

// Text shared by several verbs: the arguments joined by single spaces.
std::string join_args(const ScriptCommand& c, size_t first, size_t end);

}  // namespace eng
