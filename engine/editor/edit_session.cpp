/*
 * Carries out edit script verbs and direct edit calls on one World, keeping scene changes
 * undoable. run() picks the handler for a verb; outside play, changes reach edit(), which hands a
 * command to the CommandHistory, while select, history and save add no command of their own.
 * settle() runs before edits, undo, play and save, and turns whatever frames changed in edit mode
 * into a history step. Play keeps the edited scene as text, runs on a world rebuilt from it and
 * restores that text afterwards.
 */
#include "engine/editor/edit_session.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/editor/object_flag_command.h"
#include "engine/editor/scene_path.h"
#include "engine/editor/scene_rebuild.h"
#include "engine/editor/snapshot_command.h"
#include "engine/editor/stable_scene_text.h"
#include "engine/editor/transform_command.h"
#include "engine/scene/content_error.h"
#include "engine/scene/delayed_calls.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/field_json.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_writer.h"
#include "engine/scene/text_file.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace eng {

namespace {

using json = nlohmann::json;

// The longest play a script may ask for: an hour of game time.
constexpr double kMaxPlaySeconds = 3600;

// do_add and do_remove dereference the registry's answer for the same name without a test, so they
// depend on this check having passed.
std::string check_class(const std::string& type) {
    const ClassInfo* cls = Registry::global().find(type);
    if (!cls) return "unknown component class '" + type + "'";
    if (!cls->creatable()) return "component class '" + type + "' cannot be added (it is abstract)";
    return "";
}

// "Enable_Track.Tracks[3]" -> "Enable_Track", "Tracks", 3; index -1 without brackets, -2 when
// the brackets hold no index.
struct Member {
    std::string type, name;
    long index = -1;
};

Member split_member(const std::string& text) {
    Member m;
    size_t dot = text.find('.');
    m.type = text.substr(0, dot);
    m.name = dot == std::string::npos ? "" : text.substr(dot + 1);
    size_t open = m.name.find('[');
    if (open != std::string::npos) {
        std::string digits = m.name.substr(open + 1);
        m.name.resize(open);
        m.index = -2;
        // The closing bracket is still in `digits`, so 2 to 7 characters mean one to six digits:
        // "Tracks[3]" leaves "3]" here. Six digits fit a long, so std::stol cannot throw. Whatever
        // fails the tests keeps -2.
        if (digits.size() >= 2 && digits.size() <= 7 && digits.back() == ']') {
            digits.pop_back();
            if (digits.find_first_not_of("0123456789") == std::string::npos)
                m.index = std::stol(digits);
        }
    }
    return m;
}

// Rules out beforehand what set_field_value takes for granted. member_field dereferences both the
// class and the field, and an index of -2 would pass there for the whole field, because it tests
// only for m.index >= 0.
std::string check_member(const std::string& text) {
    if (text.find('.') == std::string::npos) return "field needs PATH TYPE.FIELD VALUE";
    Member m = split_member(text);
    const std::string& type = m.type;
    const std::string& name = m.name;
    if (m.index == -2) return "field " + text + ": a list element is FIELD[N], N from 0 to 999999";
    const ClassInfo* cls = Registry::global().find(type);
    if (!cls) return "unknown component class '" + type + "'";
    const FieldInfo* f = cls->find_field(name);
    if (!f) return "class '" + type + "' has no field '" + name + "'";
    if (!f->designer) return type + "." + name + " is run-time state, not a designer field";
    if (m.index >= 0 && !f->is_list) return type + "." + name + " is not a list";
    return "";
}

// The raw text after the first `skip` arguments (a value keeps its spaces and quotes).
std::string text_after(const ScriptCommand& c, size_t skip) {
    // With skip 2, the text "A b" T.f  [1, 2] loses its quoted part first (the closing quote is at
    // 4, so the cut is at 5), then T.f, and the last step drops the blanks to leave [1, 2]. A
    // quote that is never closed takes up the rest of the text, and running out of arguments gives
    // "".
    std::string rest = c.rest;
    for (size_t i = 0; i < skip; ++i) {
        size_t p = rest.find_first_not_of(" \t");
        if (p == std::string::npos) return "";
        if (rest[p] == '"') {
            size_t q = rest.find('"', p + 1);
            p = q == std::string::npos ? rest.size() : q + 1;
        } else {
            p = rest.find_first_of(" \t", p);
            if (p == std::string::npos) return "";
        }
        rest = rest.substr(p);
    }
    size_t p = rest.find_first_not_of(" \t");
    return p == std::string::npos ? "" : rest.substr(p);
}

const FieldInfo& member_field(const Member& m, const ClassInfo*& cls) {
    cls = Registry::global().find(m.type);
    return *cls->find_field(m.name);
}

bool is_reference(const FieldInfo& f) {
    return f.kind == FieldKind::ObjectRef || f.kind == FieldKind::ComponentRef;
}

// Replaces object paths in a reference value by indices into `targets`; "" or what is wrong.
std::string resolve_paths(World& world, json& v, std::vector<Object*>& targets) {
    // read_field asks for objects by number, so a path that is found goes into `targets` and the
    // value becomes its position there: the third one found turns into {"object": 2}. null stays
    // as it is and means no object.
    if (v.is_null()) return "";
    json path = v.is_object() && v.contains("object") ? v["object"] : v;
    if (!path.is_string()) return "a reference is an object path, {\"object\": PATH} or null";
    Object* o = find_by_path(world, path.get<std::string>());
    if (!o) return "no object at '" + path.get<std::string>() + "'";
    targets.push_back(o);
    v = json{{"object", int64_t(targets.size() - 1)}};
    return "";
}

std::string check_numbers(const ScriptCommand& c, size_t from) {
    for (size_t i = from; i < c.args.size(); ++i) {
        double v = 0;
        if (!parse_script_number(c.args[i], v) || std::fabs(v) > 1e9)
            return c.verb + " needs PATH X Y Z, numbers from -1e9 to 1e9, not '" + c.args[i] + "'";
    }
    return "";
}

// TYPE, TYPE#1 and #2 pass; TYPE# and #x do not. The limit of six digits also keeps std::stoul in
// component_number from overflowing, and the class lookup here is what lets that function
// dereference the registry's answer.
std::string check_component_ref(const std::string& ref) {
    size_t hash = ref.find('#');
    if (hash != std::string::npos) {
        std::string digits = ref.substr(hash + 1);
        if (digits.empty() || digits.size() > 6 ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            return "a component is TYPE, TYPE#K or #I (K, I from 0), not '" + ref + "'";
    }
    std::string type = ref.substr(0, hash);
    if (!type.empty() && !Registry::global().find(type))
        return "unknown component class '" + type + "'";
    return "";
}

// The object's component number that `ref` names (see check_component_ref), or what is wrong.
std::string component_number(const Object& o, const std::string& path, const std::string& ref,
                             size_t& out) {
    size_t hash = ref.find('#');
    const std::string type = ref.substr(0, hash);
    const size_t k = hash == std::string::npos ? 0 : std::stoul(ref.substr(hash + 1));
    const auto& comps = o.components();
    if (type.empty()) {
        if (k >= comps.size())
            return "'" + path + "' has " + std::to_string(comps.size()) + " components, no #" +
                   std::to_string(k);
        out = k;
        return "";
    }
    const ClassInfo& cls = *Registry::global().find(type);
    size_t seen = 0;
    for (size_t i = 0; i < comps.size(); ++i)
        if (comps[i]->class_info().is_a(cls) && seen++ == k) {
            out = i;
            return "";
        }
    return "'" + path + "' has no " + ref;
}

Vec3 vec_args(const ScriptCommand& c, size_t from) {
    // The parse results are ignored because check_numbers has already accepted these arguments,
    // and the verb table asks for exactly four, so from + i stays in range.
    double v[3] = {0, 0, 0};
    for (size_t i = 0; i < 3; ++i) parse_script_number(c.args[from + i], v[i]);
    return {float(v[0]), float(v[1]), float(v[2])};
}

// "Name (1)", "Name (2)", ...: the first not taken among the object's siblings.
std::string copy_name(World& world, Object& o) {
    // Names are compared among objects under the same parent, or among the scene's roots when
    // there is none. With "Rock" and "Rock (1)" present, a copy of "Rock" becomes "Rock (2)",
    // while a copy of "Rock (1)" becomes "Rock (1) (1)", since the suffix is added to the full
    // name.
    std::vector<Object*> siblings;
    if (Transform* p = o.transform().parent())
        for (Transform* c : p->children()) siblings.push_back(&c->object());
    else
        siblings = edited_roots(world);
    for (int n = 1;; ++n) {
        std::string name = o.name() + " (" + std::to_string(n) + ")";
        bool taken = false;
        for (Object* s : siblings) taken = taken || s->name() == name;
        if (!taken) return name;
    }
}

}  // namespace

EditSession::EditSession(World& world, std::filesystem::path out, float frame_dt)
    : world_(world), out_(std::move(out)), dt_(frame_dt) {}

const ScriptVerbs& EditSession::verbs() {
    static const auto path_and_component = [](const ScriptCommand& c) {
        return check_component_ref(c.args[1]);
    };
    // No argument means one step, see do_steps. Comparing with floor refuses fractions such as
    // 2.5, so the later cast to long loses nothing.
    static const auto count = [](const ScriptCommand& c) -> std::string {
        double n = 0;
        if (!c.args.empty() &&
            (!parse_script_number(c.args[0], n) || n < 1 || n > 100000 || n != std::floor(n)))
            return c.verb + " needs a count of steps from 1 to 100000";
        return "";
    };
    // The two numbers bound the argument count. Checks such as those of add, field and enable read
    // c.args[1] without a test, so the count must be verified before they run; remove, undo and
    // redo have optional arguments and test for them. The checks look at the text and the class
    // registry, not at the world, so whether an object exists is left to the handlers.
    static const ScriptVerbs table = {
        {"new", {1, 2, {}}},
        {"add", {2, 2, [](const ScriptCommand& c) { return check_class(c.args[1]); }}},
        {"field", {3, SIZE_MAX, [](const ScriptCommand& c) { return check_member(c.args[1]); }}},
        {"remove",
         {1, 2,
          [](const ScriptCommand& c) { return c.args.size() == 2 ? check_class(c.args[1]) : ""; }}},
        {"move", {4, 4, [](const ScriptCommand& c) { return check_numbers(c, 1); }}},
        {"rotate", {4, 4, [](const ScriptCommand& c) { return check_numbers(c, 1); }}},
        {"scale", {4, 4, [](const ScriptCommand& c) { return check_numbers(c, 1); }}},
        {"rename", {2, 2, {}}},
        {"activate", {1, 1, {}}},
        {"deactivate", {1, 1, {}}},
        {"enable", {2, 2, path_and_component}},
        {"disable", {2, 2, path_and_component}},
        {"duplicate", {1, 2, {}}},
        {"reparent", {2, 2, {}}},
        {"select", {0, 1, {}}},
        {"undo", {0, 1, count}},
        {"redo", {0, 1, count}},
        {"history", {0, 0, {}}},
        {"play",
         {1, 1,
          [](const ScriptCommand& c) -> std::string {
              double s = 0;
              if (!parse_script_number(c.args[0], s) || s < 0 || s > kMaxPlaySeconds)
                  return "play needs seconds from 0 to 3600";
              return "";
          }}},
        {"save", {0, 1, {}}},
    };
    return table;
}

// The hooks capture `this`, so the session must outlive them. find_object ignores the World it is
// given and goes through find(), which is what makes "@" stand for the selected object there as
// well.
void EditSession::add_hooks(ScriptHooks& hooks) {
    hooks.verb = [this](const ScriptCommand& c) { return run(c); };
    hooks.find_object = [this](World&, std::string_view path) { return find(path); };
    hooks.call = [this](Component& comp, const OperationInfo& op, const std::vector<Arg>& args) {
        return do_call(comp, op, args);
    };
    hooks.before_frames = [this](const ScriptCommand&) { frames_coming(); };
}

std::string EditSession::label(const ScriptCommand& c) {
    return c.rest.empty() ? c.verb : c.verb + " " + c.rest;
}

Object* EditSession::find(std::string_view path) {
    if (path == "@") return selected();
    return find_by_path(world_, path);
}

Object* EditSession::selected() {
    return selection_ ? selection_->find(world_) : nullptr;
}

// Holds a locator instead of a pointer because play clears and rebuilds the world, which would
// leave a pointer dangling. selected() looks the object up afresh and may return null. Passing
// null here clears the selection.
void EditSession::select(Object* object) {
    if (object)
        selection_ = ObjectLocator::of(*object);
    else
        selection_.reset();
}

// The text is taken once and kept until settle() uses it, so several runs of frames with no edit
// between them become a single undo step that starts from the oldest state.
void EditSession::frames_coming() {
    if (world_.edit_mode() && !before_frames_) before_frames_ = write_scene(world_, 0);
}

void EditSession::settle() {
    if (!before_frames_) return;
    // The text is moved out and the member reset before the mode is checked, so a snapshot never
    // lingers into play. When the frames left the scene text unchanged nothing is pushed, which
    // also spares the undone commands that push_done would drop.
    std::string before = std::move(*before_frames_);
    before_frames_.reset();
    if (!world_.edit_mode()) return;
    std::string after = write_scene(world_, 0);
    if (after != before)
        history_.push_done(std::make_unique<SnapshotCommand>("frames (tools at work)",
                                                             std::move(before), std::move(after)));
}

// Settling first puts the frames' changes into the history ahead of this command; otherwise
// undoing it would meet a state it did not leave. During play the world holds the played copy,
// which the history's commands do not describe, so the edit is refused. A command that fails is
// dropped and its message returned.
std::string EditSession::edit(std::unique_ptr<EditCommand> command) {
    settle();
    if (!world_.edit_mode()) return "the scene is being played: stop first";
    return history_.run(world_, std::move(command));
}

// If frames changed the scene since the last edit, settle() has just pushed that change, so it is
// the first thing taken back.
bool EditSession::undo() {
    settle();
    return world_.edit_mode() && history_.undo(world_);
}

// When settle() pushes a change made by frames, the undone commands are dropped with it and there
// is nothing left to redo.
bool EditSession::redo() {
    settle();
    return world_.edit_mode() && history_.redo(world_);
}

ScriptHooks::VerbResult EditSession::run(const ScriptCommand& c) {
    settle();
    if (c.verb == "play") return do_play(c);
    ScriptHooks::VerbResult r;
    // The command may live in the history long after this call, so the inner lambda copies c and
    // the method pointer. Methods passed here run inside the command and look up their paths
    // there. do_transform, do_flag and do_steps must not be passed this way, as they call edit(),
    // undo() or redo() themselves.
    auto snapshot = [this, &c](std::string (EditSession::*what)(const ScriptCommand&)) {
        return edit(std::make_unique<SnapshotCommand>(
            label(c), [this, c, what](World&) { return (this->*what)(c); }));
    };
    if (c.verb == "new")
        r.error = snapshot(&EditSession::do_new);
    else if (c.verb == "add")
        r.error = snapshot(&EditSession::do_add);
    else if (c.verb == "field")
        r.error = snapshot(&EditSession::do_field);
    else if (c.verb == "remove")
        r.error = snapshot(&EditSession::do_remove);
    else if (c.verb == "duplicate")
        r.error = snapshot(&EditSession::do_duplicate);
    else if (c.verb == "reparent")
        r.error = snapshot(&EditSession::do_reparent);
    else if (c.verb == "move" || c.verb == "rotate" || c.verb == "scale")
        r.error = do_transform(c);
    else if (c.verb == "rename" || c.verb == "activate" || c.verb == "deactivate" ||
             c.verb == "enable" || c.verb == "disable")
        r.error = do_flag(c);
    else if (c.verb == "undo" || c.verb == "redo")
        r.error = do_steps(c);
    else if (c.verb == "select") {
        Object* o = c.args.empty() ? nullptr : find(c.args[0]);
        if (!c.args.empty() && !o) r.error = "select: no object at '" + c.args[0] + "'";
        select(o);
    } else if (c.verb == "history") {
        const auto labels = history_.labels();
        world_.log().info("history: " + std::to_string(history_.done()) + " of " +
                          std::to_string(labels.size()) + " edits in effect");
        // Labels come oldest first and done() counts those in effect, so with 3 done of 5, entries
        // 0 to 2 print as done and 3 and 4 as undone.
        for (size_t i = 0; i < labels.size(); ++i)
            world_.log().info(std::string(i < history_.done() ? "  done " : "  undone ") +
                              labels[i]);
    } else if (c.verb == "save") {
        std::string error;
        if (!save(c.args.empty() ? out_ : std::filesystem::path(c.args[0]), error))
            r.error = "save: " + error;
    } else {
        r.error = "unknown edit command '" + c.verb + "'";
    }
    return r;
}

std::string EditSession::do_transform(const ScriptCommand& c) {
    Object* o = find(c.args[0]);
    if (!o) return c.verb + ": no object at '" + c.args[0] + "'";
    using Part = TransformCommand::Part;
    const Part part = c.verb == "move"     ? Part::Position
                      : c.verb == "rotate" ? Part::Rotation
                                           : Part::Scale;
    // The command gets a locator and not the Object pointer, since the object may have been
    // rebuilt by the time of an undo or redo.
    std::string e = edit(
        std::make_unique<TransformCommand>(ObjectLocator::of(*o), c.args[0], part, vec_args(c, 1)));
    return e.empty() ? "" : c.verb + ": " + e;
}

std::string EditSession::do_flag(const ScriptCommand& c) {
    Object* o = find(c.args[0]);
    if (!o) return c.verb + ": no object at '" + c.args[0] + "'";
    const ObjectLocator at = ObjectLocator::of(*o);
    std::unique_ptr<EditCommand> command;
    if (c.verb == "rename") {
        command = std::make_unique<ObjectFlagCommand>(
            ObjectFlagCommand::rename(at, c.args[0], c.args[1]));
    } else if (c.verb == "activate" || c.verb == "deactivate") {
        command = std::make_unique<ObjectFlagCommand>(
            ObjectFlagCommand::active(at, c.args[0], c.verb == "activate"));
    } else {
        // The reference is turned into a plain component number before the command is made, so a
        // bad one is reported without touching the history.
        size_t n = 0;
        if (std::string e = component_number(*o, c.args[0], c.args[1], n); !e.empty())
            return c.verb + ": " + e;
        command = std::make_unique<ObjectFlagCommand>(
            ObjectFlagCommand::enabled(at, c.args[0], n, c.verb == "enable"));
    }
    std::string e = edit(std::move(command));
    return e.empty() ? "" : c.verb + ": " + e;
}

std::string EditSession::do_steps(const ScriptCommand& c) {
    double n = 1;
    if (!c.args.empty()) parse_script_number(c.args[0], n);
    // Steps already taken stay taken when the history runs out: "undo 5" with three edits done
    // undoes all three, fails at i = 3 and reports "3 of 5 done".
    for (long i = 0; i < long(n); ++i)
        if (!(c.verb == "undo" ? undo() : redo()))
            return c.verb + ": nothing more to " + c.verb + " (" + std::to_string(i) + " of " +
                   std::to_string(long(n)) + " done)";
    return "";
}

std::string EditSession::do_duplicate(const ScriptCommand& c) {
    Object* o = find(c.args[0]);
    if (!o) return "duplicate: no object at '" + c.args[0] + "'";
    std::string name = c.args.size() == 2 ? c.args[1] : copy_name(world_, *o);
    // Checked before anything is instantiated, so a refused name leaves the scene alone. A '/' in
    // a name would read as a path separator, as in do_new.
    if (name.empty() || name.find('/') != std::string::npos || name.find('*') != std::string::npos)
        return "duplicate: a name cannot be empty or hold '/' or '*'";
    Transform& t = o->transform();
    Object& copy = world_.instantiate(*o, t.position(), t.rotation(), t.parent());
    // instantiate() is given a position, a rotation and a parent but no scale, so the local scale
    // is copied separately.
    copy.transform().set_local_scale(t.local_scale());
    copy.set_name(name);
    return "";
}

std::string EditSession::do_reparent(const ScriptCommand& c) {
    Object* o = find(c.args[0]);
    if (!o) return "reparent: no object at '" + c.args[0] + "'";
    Transform* parent = nullptr;
    // "/" stands for the top level and leaves parent null.
    if (c.args[1] != "/") {
        Object* p = find(c.args[1]);
        if (!p) return "reparent: no object at '" + c.args[1] + "'";
        parent = &p->transform();
    }
    if (parent == o->transform().parent()) return "";
    if (!o->transform().set_parent(parent, true))
        return "reparent: '" + c.args[1] + "' lies below '" + c.args[0] + "'";
    return "";
}

std::string EditSession::do_call(Component& comp, const OperationInfo& op,
                                 const std::vector<Arg>& args) {
    // In play the operation runs directly and leaves no history entry; its effects go when
    // stop_play() restores the edited scene.
    if (!world_.edit_mode()) {
        op.call(comp, args);
        return "";
    }
    // Delayed calls do not run in edit mode: an operation that leaves some behind would stop
    // half done (objects deactivated, the sweep never run), so it is undone instead.
    Component* target = &comp;
    const std::string name = comp.class_info().name() + "." + op.name;
    return edit(std::make_unique<SnapshotCommand>(
        "call " + name, [target, &op, args, name](World& world) -> std::string {
            // Compared with the count before the call, so that delayed calls already waiting are
            // not blamed on this operation. The returned message makes the command fail, and the
            // history then does not keep it.
            const size_t pending = world.delayed_calls().pending_count();
            op.call(*target, args);
            if (world.delayed_calls().pending_count() > pending)
                return "it leaves delayed calls, which run only in play (try play): nothing "
                       "was changed";
            return "";
        }));
}

std::string EditSession::do_new(const ScriptCommand& c) {
    const std::string& path = c.args[0];
    if (find(path)) return "new: there is already an object at '" + path + "'";
    // "A/B/C" splits into the parent "A/B", which must exist, and the name "C". Without a slash
    // the object becomes a root. A path ending in '/' leaves an empty name and is refused.
    size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty()) return "new: '" + path + "' is not an object path";
    if (name.find('*') != std::string::npos) return "new: a new object's name cannot hold '*'";
    Transform* parent = nullptr;
    if (slash != std::string::npos) {
        Object* p = find(path.substr(0, slash));
        if (!p) return "new: no object at '" + path.substr(0, slash) + "'";
        parent = &p->transform();
    }
    if (c.args.size() == 1) {
        world_.create_object(name, parent);
        return "";
    }
    // A template can yield an object and still report content errors on the way, so a null test
    // alone is not enough. Comparing the count with the one before catches this, and the partly
    // built copy is destroyed.
    const size_t errors = world_.content_error_count();
    Object* copy = world_.resources().instantiate_at_own_pose(world_, c.args[1], parent);
    if (!copy || world_.content_error_count() > errors) {
        if (copy) world_.destroy_immediate(*copy);
        return "new: template '" + c.args[1] + "' is missing or broken";
    }
    copy->set_name(name);
    return "";
}

std::string EditSession::do_add(const ScriptCommand& c) {
    Object* o = find(c.args[0]);
    if (!o) return "add: no object at '" + c.args[0] + "'";
    o->add_component(*Registry::global().find(c.args[1]));
    return "";
}

std::string EditSession::do_field(const ScriptCommand& c) {
    Object* o = find(c.args[0]);
    if (!o) return "field: no object at '" + c.args[0] + "'";
    const Member m = split_member(c.args[1]);
    // The lookup is dereferenced untested because check_member accepted this class when the verb
    // was checked. The value is taken from the raw text after two arguments, since splitting it
    // into arguments would lose its spaces and quotes.
    Component* comp = o->get_component(*Registry::global().find(m.type));
    if (!comp) return "field: '" + c.args[0] + "' has no " + m.type;
    return set_field_value(*comp, c.args[1], text_after(c, 2));
}

std::string EditSession::set_field_value(Component& comp, const std::string& member,
                                         const std::string& text) {
    const ClassInfo* cls = nullptr;
    const Member m = split_member(member);
    const FieldInfo& whole = member_field(m, cls);
    // One element of a list: the field as if it were that element alone.
    FieldInfo element = whole;
    // For "T.Tracks[3]" a copy of the field's description is changed to look like a single value
    // whose address is entry 3, so the checking and reading below need no case for elements. The
    // lambda refers to `whole`, the registry's own entry, and not to the local copy. An index at
    // or past the size is refused, so a list cannot grow this way.
    if (m.index >= 0) {
        const size_t size = whole.list->size(whole.address(comp));
        if (size_t(m.index) >= size)
            return "field " + member + ": the list holds " + std::to_string(size) + " entries";
        element.is_list = false;
        element.address = [&whole, i = size_t(m.index)](Component& owner) {
            return whole.list->element(whole.address(owner), i);
        };
    }
    const FieldInfo& f = element;
    // Parsing with exceptions turned off gives a discarded value on bad text, which is returned as
    // an error like the others.
    json value = json::parse(text, nullptr, false);
    if (value.is_discarded()) return "field " + member + ": not a scene-file value: " + text;
    std::vector<Object*> targets;
    if (is_reference(f)) {
        std::string e;
        if (f.is_list && value.is_array())
            for (json& each : value)
                if (e.empty()) e = resolve_paths(world_, each, targets);
        if (!f.is_list) e = resolve_paths(world_, value, targets);
        if (!e.empty()) return "field " + member + ": " + e;
    }
    std::vector<int64_t> ids;
    // Everything is checked before read_field writes, so a refused value leaves the component as
    // it was. Paths have to be resolved by then, because both calls expect object numbers in
    // references.
    std::string e = check_field_value(f, value, ids, &world_.resources());
    if (!e.empty()) return "field " + member + ": " + e;
    // Turns the numbers that resolve_paths put into the value back into the objects they stand
    // for.
    read_field(f, comp, value, [&](int64_t i) { return targets[size_t(i)]; });
    return "";
}

std::string EditSession::edit_field(Object& object, size_t component, const std::string& field,
                                    const std::string& value) {
    // Callers of this method do not pass through the verb table, so the component number and the
    // member are checked here.
    if (component >= object.components().size()) return "no such component";
    const Component& comp = *object.components()[component];
    const std::string member = comp.class_info().name() + "." + field;
    if (std::string e = check_member(member); !e.empty()) return e;
    const ObjectLocator at = ObjectLocator::of(object);
    return edit(std::make_unique<SnapshotCommand>(
        "field " + object.name() + " " + member + " " + value,
        [this, at, component, member, value](World& world) -> std::string {
            // The object is found again through its locator and the component number tested again,
            // because the action captures no pointer into the world. It does capture `this`, so
            // the session must outlive the command.
            Object* o = at.find(world);
            if (!o || component >= o->components().size()) return "the object is gone";
            return set_field_value(*o->components()[component], member, value);
        }));
}

// The action reports failure by returning a message, and the history then does not keep the
// command; "" means the edit is done.
std::string EditSession::edit_with(const std::string& label,
                                   std::function<std::string(World&)> action) {
    return edit(std::make_unique<SnapshotCommand>(label, std::move(action)));
}

std::string EditSession::do_remove(const ScriptCommand& c) {
    Object* o = find(c.args[0]);
    if (!o) return "remove: no object at '" + c.args[0] + "'";
    // With one argument the whole object goes, with two just the component that get_component
    // finds for that class.
    if (c.args.size() == 1) {
        world_.destroy_immediate(*o);
        return "";
    }
    Component* comp = o->get_component(*Registry::global().find(c.args[1]));
    if (!comp) return "remove: '" + c.args[0] + "' has no " + c.args[1];
    world_.destroy_immediate(*comp);
    return "";
}

std::string EditSession::start_play() {
    settle();
    if (play_text_) return "already playing";
    // The text must be written before the mode changes and the world is rebuilt, as it is the sole
    // way back to the edited scene. Pointers to objects from before this call are no longer valid
    // after it.
    std::string edited = write_scene(world_, 0);
    world_.set_edit_mode(false);
    std::string e = rebuild_scene(world_, edited);
    // If the rebuild fails, the half-built world is cleared and the edited scene built again in
    // edit mode. play_text_ is still unset at this point, so the session does not count as playing
    // and the first error is the one returned.
    if (!e.empty()) {
        clear_world(world_);
        world_.set_edit_mode(true);
        rebuild_scene(world_, edited);
        return e;
    }
    play_text_ = std::move(edited);
    return "";
}

std::string EditSession::stop_play() {
    if (!play_text_) return "";
    // Moving the text out and resetting the member ends play for the session whatever happens
    // below. Calling this when nothing is played does nothing and returns "".
    std::string edited = std::move(*play_text_);
    play_text_.reset();
    // Leave play with nothing started, so edit mode can be entered again.
    clear_world(world_);
    if (!world_.set_edit_mode(true)) return "the world could not return to edit mode";
    return rebuild_scene(world_, edited);
}

ScriptHooks::VerbResult EditSession::do_play(const ScriptCommand& c) {
    ScriptHooks::VerbResult r;
    double seconds = 0;
    parse_script_number(c.args[0], seconds);
    r.error = start_play();
    if (!r.error.empty()) {
        r.error = "play: " + r.error;
        return r;
    }
    // Rounded, not cut off: with a dt_ of 1/60 as a float, 2 seconds divide to just under 120, and
    // truncation would give 119 frames. Zero seconds give no frames, yet play is still entered and
    // left.
    r.frames = std::llround(seconds / dt_);
    // Leaving play depends on this being called after the frames; until then edits, undo and save
    // are refused. It captures `this`, so the session must still exist.
    r.then = [this]() -> std::string {
        std::string e = stop_play();
        return e.empty() ? "" : "play: " + e;
    };
    return r;
}

// Call it once the world holds the loaded scene and before any edit. loaded_text_ is the writer's
// own rendering of that scene, so its differences from a later text come from changes made since
// loading, not from how the file was laid out.
void EditSession::loaded(std::string file_text) {
    file_text_ = std::move(file_text);
    loaded_text_ = write_scene(world_, 0);
}

std::string EditSession::scene_text() {
    std::string now = write_scene(world_, 0);
    // With nothing loaded there is no file to stay close to, so the writer's text is used as it
    // is.
    return loaded_text_.empty() ? now : stable_scene_text(file_text_, loaded_text_, now);
}

bool EditSession::save(const std::filesystem::path& file, std::string& error) {
    // Frames may have changed the scene since the last edit; settling records that as an undo step
    // before the same state goes to disk. In play the world holds the played copy, so saving is
    // refused and the file is left untouched.
    settle();
    if (!world_.edit_mode()) {
        error = "the scene is being played";
        return false;
    }
    return write_file_atomically(file, scene_text(), error);
}

}  // namespace eng
