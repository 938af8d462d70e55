/*
 * Plays a parsed script against a World, one frame at a time. The constructor gathers the log
 * texts the script will ask for and starts listening to the log, and check_names can test class,
 * field and operation names without running anything. before_frame then drives the run: it
 * executes commands until one needs a frame to pass, returns true to let that frame happen, and
 * returns false once the run is over. Pointer and key input is queued as steps, one per frame.
 * Failures meet in fail, which logs the script line and ends the run through finish.
 */
#include "engine/automation/script_runner.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "engine/automation/exit_code.h"
#include "engine/core/log.h"
#include "engine/input/input_state.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/settings/settings_store.h"

namespace eng {

namespace {

// "UI_Manager.Shots_Left", "Kit/Start:UI_Manager#1.Shots_Left", "Kit/Start:#2.Shots_Left".
struct MemberRef {
    std::string path;  // empty: the first live component of the type in the loaded scenes
    std::string type;  // empty with an index
    long nth = 0;      // the nth component of the type on the object
    long index = -1;   // the object's component number
    std::string name;
    // Empty when the text was well formed; check_names passes it on with the script line in front.
    std::string error;
};

// Digits only, so no sign or blank gets through, and at most six of them, so std::stol cannot
// overflow.
bool small_count(const std::string& digits, long& out) {
    if (digits.empty() || digits.size() > 6 ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    out = std::stol(digits);
    return true;
}

// The last ':' ends the path and the first '.' after it ends the type, so a path may itself hold
// colons and dots. "Kit/Start:UI_Manager#1.Shots_Left" gives path "Kit/Start", type "UI_Manager",
// nth 1 and name "Shots_Left"; with ":#2." the type is empty and index is 2. Without a dot the
// name stays empty.
MemberRef parse_member(const std::string& text) {
    MemberRef m;
    size_t colon = text.rfind(':');
    std::string rest = text;
    if (colon != std::string::npos) {
        m.path = text.substr(0, colon);
        rest = text.substr(colon + 1);
        if (m.path.empty()) m.error = "no object path before ':' in '" + text + "'";
    }
    size_t dot = rest.find('.');
    m.type = rest.substr(0, dot);
    m.name = dot == std::string::npos ? "" : rest.substr(dot + 1);
    size_t hash = m.type.find('#');
    if (hash != std::string::npos) {
        std::string digits = m.type.substr(hash + 1);
        m.type.resize(hash);
        long n = 0;
        if (m.path.empty() || !small_count(digits, n))
            m.error = "'" + text + "': a component number is PATH:TYPE#K or PATH:#I, 0 to 999999";
        else if (m.type.empty())
            m.index = n;
        else
            m.nth = n;
    }
    return m;
}

// Appended piece by piece: GCC 12 at -O3 reports a false -Wrestrict overlap inside
// char_traits for `"(" + std::string&&` (its bug 105329), and warnings are errors.
std::string vec3_text(Vec3 v) {
    std::string out = "(";
    out += format_float(v.x);
    out += ", ";
    out += format_float(v.y);
    out += ", ";
    out += format_float(v.z);
    out += ')';
    return out;
}

// Every number in a printed value, in order: "(1, 2.5, -3)" -> 1 2.5 -3.
std::vector<double> numbers_in(const std::string& text) {
    std::vector<double> out;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        double v;
        auto r = std::from_chars(p, end, v);
        if (r.ec == std::errc()) {
            out.push_back(v);
            p = r.ptr;
        } else {
            // No number starts here, so step over one character and try again; this is how
            // brackets, commas and blanks are passed.
            ++p;
        }
    }
    return out;
}

// Printed values match when the texts are equal, or when both are the same shape of numbers
// and each pair agrees to 1e-4 (relative above 1), so "0.1" matches a float printed as 0.1.
bool values_match(const std::string& actual, const std::string& expected) {
    if (actual == expected) return true;
    std::vector<double> a = numbers_in(actual), e = numbers_in(expected);
    // A value without numbers can match only by equal text, which was tested above.
    if (a.empty() || a.size() != e.size()) return false;
    // Comparing brackets and commas keeps "(1, 2, 3)" from matching "1 2 3", though the numbers
    // agree.
    std::string shape_a, shape_e;
    for (char ch : actual)
        if (ch == '(' || ch == ',' || ch == ')') shape_a += ch;
    for (char ch : expected)
        if (ch == '(' || ch == ',' || ch == ')') shape_e += ch;
    if (shape_a != shape_e) return false;
    // The tolerance grows with the expected value: 0.0001 for 0.1, but 0.2 for 2000.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::abs(a[i] - e[i]) > 1e-4 * std::max(1.0, std::abs(e[i]))) return false;
    return true;
}

// The wait-until arguments: TEXT [S], where TEXT may be several unquoted words.
void wait_until_args(const ScriptCommand& c, std::string& text, double& timeout) {
    // Both the constructor and execute split the arguments here, so the text listened for is the
    // same one named in a time-out message. `wait-until Ad is ready 5` gives "Ad is ready" and 5
    // seconds; without a trailing number the 30 seconds stay.
    timeout = 30.0;
    size_t end = c.args.size();
    // The parser has checked a trailing number to be a time-out in range.
    if (end >= 2 && looks_numeric(c.args.back())) {
        parse_script_number(c.args.back(), timeout);
        --end;
    }
    text = join_args(c, 0, end);
}

}  // namespace

// Joins the arguments from `first` up to but not including `end` with single blanks. Blanks inside
// a quoted argument survive, while repeated blanks between words shrink to one. An `end` past the
// last argument is harmless.
std::string join_args(const ScriptCommand& c, size_t first, size_t end) {
    std::string out;
    for (size_t i = first; i < end && i < c.args.size(); ++i) {
        if (i > first) out += ' ';
        out += c.args[i];
    }
    return out;
}

// `frame_dt` must be above 0: wait divides by it, and wait-until adds it up to reach its time-out.
// The runner keeps pointers into script_.commands, so that list must not change during the run.
ScriptRunner::ScriptRunner(Script script, World& world, ScriptHooks hooks, float frame_dt)
    : script_(std::move(script)), world_(world), hooks_(std::move(hooks)), dt_(frame_dt) {
    // The texts must be gathered before the first hear call below, which compares log lines
    // against them.
    for (const ScriptCommand& c : script_.commands) {
        if (c.verb == "wait-until") {
            double timeout = 0;
            wait_texts_.emplace_back();
            wait_until_args(c, wait_texts_.back(), timeout);
        } else if (c.verb == "expect-log") {
            expected_lines_.insert(join_args(c, 0, c.args.size()));
        }
    }
    // Lines logged before the run count, as they would for a reader of the whole log.
    for (const std::string& line : world_.log().lines()) hear(line);
    // Added after the replay above, so the old lines are not heard twice. The callback holds
    // `this`, so the runner must stay at its address until the destructor removes the listener.
    listener_ = world_.log().add_listener([this](const std::string& line) { hear(line); });
}

ScriptRunner::~ScriptRunner() {
    world_.log().remove_listener(listener_);
}

// expect-log wants a whole equal line, wait-until only a part of one. A line satisfies at most one
// wait, and the waits are matched in script order, so two waits for the same text need two lines.
// A line that arrives before its wait has started still counts.
void ScriptRunner::hear(const std::string& line) {
    if (expected_lines_.count(line)) seen_lines_.insert(line);
    if (matched_waits_ < wait_texts_.size() &&
        line.find(wait_texts_[matched_waits_]) != std::string::npos)
        ++matched_waits_;
}

bool ScriptRunner::check_names(std::string& error) const {
    for (const ScriptCommand& c : script_.commands) {
        auto where = script_.source + ":" + std::to_string(c.line) + ": ";
        // print with two arguments names a setting or an object, so it has no member to look up.
        bool member =
            c.verb == "call" || c.verb == "expect" || (c.verb == "print" && c.args.size() == 1);
        if (!member) continue;
        const MemberRef ref = parse_member(c.args[0]);
        if (!ref.error.empty()) {
            error = where + ref.error;
            return false;
        }
        if (ref.type.empty()) continue;  // by number: the class is known once the object is
        const std::string& name = ref.name;
        const ClassInfo* cls = Registry::global().find(ref.type);
        if (!cls) {
            error = where + "unknown component class '" + ref.type + "'";
            return false;
        }
        if (c.verb == "call") {
            const OperationInfo* op = cls->find_operation(name);
            if (!op) {
                error = where + "class '" + ref.type + "' has no operation '" + name + "'";
                return false;
            }
            // The parsed values are thrown away; parsing them here only reveals an argument that
            // does not suit the operation. do_call parses them again when the command runs.
            std::vector<Arg> args;
            std::string problem;
            if (!parse_args(*op, std::span(c.args).subspan(1), args, problem)) {
                error = where + problem;
                return false;
            }
        } else if (!cls->find_field(name)) {
            error = where + "class '" + ref.type + "' has no field '" + name + "'";
            return false;
        }
    }
    return true;
}

// The order of the tests is the order in which a command is completed: its frames, its follow-up,
// its queued input, its wait, and only then the next command. For `click Play` and then `quit`,
// the first call presses, the second releases and the third returns false. Commands that need no
// frame run one after another within a single call.
bool ScriptRunner::before_frame() {
    while (!finished_) {
        // `frames 2` sets the count and uses up one in the same call, so true is returned twice
        // before the next command runs.
        if (frames_left_ > 0) {
            --frames_left_;
            return true;
        }
        if (then_) {
            // Moved out before the call, so that clearing then_ in finish cannot destroy the
            // function while it runs.
            auto then = std::move(then_);
            then_ = nullptr;
            std::string error = then();
            if (!error.empty()) fail(*then_command_, error);
            continue;
        }
        // One step per frame, so the game gets a frame between a press and the release after it.
        if (!steps_.empty()) {
            auto step = std::move(steps_.front());
            steps_.pop_front();
            step();
            return true;
        }
        if (waiting_) {
            // Counts are compared, not texts: the second wait started is over once two waits have
            // been matched, even if that happened before it began. Testing this ahead of the
            // time-out lets a line logged in the last frame still count.
            if (matched_waits_ >= started_waits_) {
                waiting_ = nullptr;
                continue;
            }
            // With 0.5 s frames and a time-out of 1, two frames run and the third call fails. A
            // time-out of 0 fails at once unless the line has already been heard.
            if (waited_ >= wait_timeout_) {
                const ScriptCommand& c = *waiting_;
                waiting_ = nullptr;
                fail(c, "wait-until \"" + wait_text_ + "\" timed out after " +
                            format_float(float(wait_timeout_)) + " s");
                return false;
            }
            waited_ += dt_;
            return true;
        }
        if (pc_ >= script_.commands.size()) {
            finish(kExitDone);
            return false;
        }
        execute(script_.commands[pc_++]);
    }
    return false;
}

// Starts one command. It either finishes here or leaves work for before_frame in frames_left_,
// steps_, waiting_ or then_. The parser has checked counts and numbers, so they are converted
// without further tests.
void ScriptRunner::execute(const ScriptCommand& c) {
    InputState& input = world_.input();
    const auto& a = c.args;
    if (c.verb == "wait") {
        double seconds = 0;
        parse_script_number(a[0], seconds);
        // Rounded, not cut off: a float frame time of 1/60 is slightly above the true value, so 1
        // second divides to just under 60 and would lose a frame. A wait shorter than half a frame
        // becomes 0 frames.
        frames_left_ = std::llround(seconds / dt_);
        if (hooks_.before_frames) hooks_.before_frames(c);
    } else if (c.verb == "frames") {
        frames_left_ = std::stoll(a[0]);
        if (hooks_.before_frames) hooks_.before_frames(c);
    } else if (c.verb == "wait-until") {
        wait_until_args(c, wait_text_, wait_timeout_);
        waited_ = 0.0;
        waiting_ = &c;
        ++started_waits_;
    } else if (c.verb == "click") {
        // press_on has queued the press, so the release lands one frame later. With no target
        // there is no press and nothing to release.
        if (press_on(c, a[0])) steps_.push_back([&input] { input.pointer_up(); });
    } else if (c.verb == "drag") {
        double x = 0, y = 0;
        parse_script_number(a[1], x);
        parse_script_number(a[2], y);
        Vec3 to{float(x), float(y), 0.0f};
        // The move comes a frame after the press, and the pointer stays down until a `release`
        // command.
        if (press_on(c, a[0])) steps_.push_back([&input, to] { input.pointer_move(to); });
    } else if (c.verb == "release") {
        steps_.push_back([&input] { input.pointer_up(); });
    } else if (c.verb == "touches") {
        input.set_touch_count(std::stoi(a[0]));
    } else if (c.verb == "key") {
        std::string key = a[0];
        // Down and up go out in the same step, so a key takes one frame where a click takes two.
        steps_.push_back([&input, key] {
            input.key_down(key);
            input.key_up(key);
        });
    } else if (c.verb == "set") {
        do_set(c);
    } else if (c.verb == "call") {
        do_call(c);
    } else if (c.verb == "print") {
        do_print(c);
    } else if (c.verb == "expect-log") {
        std::string text = join_args(c, 0, a.size());
        if (!seen_lines_.count(text)) fail(c, "expect-log: no log line \"" + text + "\"");
    } else if (c.verb == "expect") {
        do_expect(c);
    } else if (c.verb == "screenshot") {
        // A run without a screenshot hook only warns and goes on, while a hook that fails to write
        // ends the run.
        if (!hooks_.screenshot)
            world_.log().warning("screenshot " + a[0] + " skipped: no window in this run");
        else if (!hooks_.screenshot(a[0]))
            fail(c, "screenshot: could not write " + a[0]);
    } else if (c.verb == "quit") {
        finish(kExitDone);
    } else if (hooks_.verb) {
        // A verb added by the program: the hook does the work now and may ask for frames to pass
        // and for a follow-up after them. With 0 frames the follow-up runs within the same
        // before_frame call.
        ScriptHooks::VerbResult r = hooks_.verb(c);
        if (!r.error.empty()) {
            fail(c, r.error);
            return;
        }
        frames_left_ = r.frames;
        then_ = std::move(r.then);
        then_command_ = &c;
    } else {
        fail(c, "no handler for '" + c.verb + "' in this program");
    }
}

// Looks the target up when the command starts, so the object must be there by then; the script
// does not wait for it. Returns false after failing the run, and a program without the
// find_pointer_target hook always ends there.
bool ScriptRunner::press_on(const ScriptCommand& c, const std::string& name) {
    std::optional<Vec3> at;
    if (hooks_.find_pointer_target) at = hooks_.find_pointer_target(world_, name);
    if (!at) {
        fail(c, c.verb + ": no active interface object named '" + name + "'");
        return false;
    }
    InputState& input = world_.input();
    Vec3 point = *at;
    steps_.push_back([&input, point] { input.pointer_down(point); });
    return true;
}

// The program's own lookup goes first; the world's is the fallback when there is no hook or it
// finds nothing.
Object* ScriptRunner::find_object(std::string_view path) const {
    if (hooks_.find_object)
        if (Object* o = hooks_.find_object(world_, path)) return o;
    return world_.find(path);
}

// Null means that fail has already been called, so callers just return. `name` is set either way,
// to the member after the dot.
Component* ScriptRunner::find_component(const ScriptCommand& c, const std::string& member,
                                        std::string& name) {
    const MemberRef ref = parse_member(member);
    name = ref.name;
    const ClassInfo* cls = ref.type.empty() ? nullptr : Registry::global().find(ref.type);
    if (ref.path.empty()) {
        Component* comp = nullptr;
        if (cls) {
            comp = world_.find_first_component(*cls);
            if (!comp) comp = world_.find_first_component(*cls, true);
        }
        if (!comp) fail(c, c.verb + ": no live " + ref.type + " in the loaded scenes");
        return comp;
    }
    Object* o = find_object(ref.path);
    if (!o) {
        fail(c, c.verb + ": no object at '" + ref.path + "'");
        return nullptr;
    }
    const auto& comps = o->components();
    if (ref.index >= 0) {
        if (size_t(ref.index) < comps.size()) return comps[size_t(ref.index)].get();
        fail(c, c.verb + ": '" + ref.path + "' has " + std::to_string(comps.size()) +
                    " components, no #" + std::to_string(ref.index));
        return nullptr;
    }
    long seen = 0;
    // `seen` goes up only for components that pass is_a, because && stops before it for the
    // others. TYPE#1 is therefore the second match, and TYPE alone the first.
    for (const auto& comp : comps)
        if (cls && comp->class_info().is_a(*cls) && seen++ == ref.nth) return comp.get();
    fail(c, c.verb + ": '" + ref.path + "' has no " + ref.type +
                (ref.nth ? " #" + std::to_string(ref.nth) : std::string()));
    return nullptr;
}

void ScriptRunner::do_call(const ScriptCommand& c) {
    std::string name;
    Component* comp = find_component(c, c.args[0], name);
    if (!comp) return;
    const OperationInfo* op = comp->class_info().find_operation(name);
    std::vector<Arg> args;
    std::string problem;
    if (!op || !parse_args(*op, std::span(c.args).subspan(1), args, problem)) {
        fail(c, "call " + c.args[0] + ": " + (op ? problem : "no such operation"));
        return;
    }
    // The hook takes the place of the direct call; an error text it returns ends the run.
    if (hooks_.call) {
        if (std::string e = hooks_.call(*comp, *op, args); !e.empty())
            fail(c, "call " + c.args[0] + ": " + e);
        return;
    }
    op->call(*comp, args);
}

void ScriptRunner::do_print(const ScriptCommand& c) {
    const auto& a = c.args;
    std::string what = join_args(c, 0, a.size());
    std::string value;
    if (a.size() == 2 && a[0] == "settings") {
        SettingsStore& s = world_.settings();
        // Asked first, so that a missing key prints "(unset)" and cannot be mistaken for a stored
        // 0.
        if (!s.has_key(a[1]))
            value = "(unset)";
        else if (s.holds_float(a[1]))
            value = format_float(s.get_float(a[1]));
        else
            value = std::to_string(s.get_int(a[1], 0));
    } else if (a.size() == 2) {  // object PATH
        Object* o = find_object(a[1]);
        if (!o) {
            fail(c, "print: no object at '" + a[1] + "'");
            return;
        }
        // Position, then Euler angles, as in "(0, 1, 0) (0, 90, 0)".
        value =
            vec3_text(o->transform().position()) + " " + vec3_text(o->transform().euler_angles());
    } else {
        std::string name;
        Component* comp = find_component(c, a[0], name);
        if (!comp) return;
        const FieldInfo* f = comp->class_info().find_field(name);
        if (!f) {
            fail(c, "print: " + comp->class_info().name() + " has no field '" + name + "'");
            return;
        }
        value = format_field(*f, *comp);
    }
    world_.log().info(what + " = " + value);
}

void ScriptRunner::do_expect(const ScriptCommand& c) {
    std::string name;
    Component* comp = find_component(c, c.args[0], name);
    if (!comp) return;
    const FieldInfo* f = comp->class_info().find_field(name);
    if (!f) {
        fail(c, "expect: " + comp->class_info().name() + " has no field '" + name + "'");
        return;
    }
    // An unquoted "(1, 2, 3)" arrives as three arguments, and joining them restores the printed
    // form for the comparison.
    std::string expected = join_args(c, 1, c.args.size());
    std::string actual = format_field(*f, *comp);
    if (!values_match(actual, expected))
        fail(c, "expect " + c.args[0] + ": is " + actual + ", expected " + expected);
}

void ScriptRunner::do_set(const ScriptCommand& c) {
    SettingsStore& s = world_.settings();
    if (c.args[1] == "int")
        s.set_int(c.args[0], std::stoi(c.args[2]));
    else {
        double v = 0;
        parse_script_number(c.args[2], v);  // checked by the parser to fit a float
        s.set_float(c.args[0], float(v));
    }
    // Saved after each set, not gathered up for the end of the run.
    s.save();
}

// Returns normally, so the caller must stop by itself; before_frame sees finished_ and leaves its
// loop.
void ScriptRunner::fail(const ScriptCommand& c, const std::string& what) {
    world_.log().error(script_.source + ":" + std::to_string(c.line) + ": " + what);
    finish(kExitFailed);
}

// The first result stands: later calls return at once and cannot change the exit code. Pending
// input, frames and follow-ups are dropped, so nothing more of the script runs.
void ScriptRunner::finish(int code) {
    if (finished_) return;
    finished_ = true;
    exit_code_ = code;
    steps_.clear();
    frames_left_ = 0;
    then_ = nullptr;
}

}  // namespace eng
