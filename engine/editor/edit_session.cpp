/*
 * Carries out the edit verbs of a script on scene 0 of one world. Checking is split in two:
 * verbs() holds the checks that need only the command text and the class registry, while run()
 * passes a command to a do_ method that looks up the live objects and relies on those checks
 * having passed. Errors travel back as strings, empty for success. Play alone spans frames: it
 * writes the scene to text, rebuilds it in play mode, and returns a frame count with a closure
 * that later rebuilds the edited scene from the same text.
 */
#include "engine/editor/edit_session.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/editor/scene_path.h"
#include "engine/scene/content_error.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/field_json.h"
#include "engine/scene/registry.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_data.h"
#include "engine/scene/scene_writer.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace eng {

namespace {

using json = nlohmann::json;

// The longest play a script may ask for: an hour of game time.
constexpr double kMaxPlaySeconds = 3600;

// Used for both add and remove, so remove refuses an abstract class too. do_add() and do_remove()
// dereference their registry lookup without a test because this check comes first.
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

// Never fails by itself: a missing dot gives an empty name and bad brackets give index -2, both
// left for check_member() to report.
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
        // The size still counts the closing bracket, so 2 to 7 characters means 1 to 6 digits.
        // That caps the index at 999999, which fits any long, and "[]" stays at -2.
        if (digits.size() >= 2 && digits.size() <= 7 && digits.back() == ']') {
            digits.pop_back();
            // Digits only, because stol would also accept a sign or leading spaces.
            if (digits.find_first_not_of("0123456789") == std::string::npos)
                m.index = std::stol(digits);
        }
    }
    return m;
}

// Passing this is the precondition of member_field() and do_field(): the class exists, it has the
// field, and an index is present only on a list. Whether the index lies inside the list depends on
// the live component, so do_field() tests that.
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
    // With skip 2, the text "My Obj" T.F  [1, 2] loses the quoted path in the first pass and T.F
    // in the second; the final trim leaves [1, 2] with its inner space intact.
    std::string rest = c.rest;
    for (size_t i = 0; i < skip; ++i) {
        size_t p = rest.find_first_not_of(" \t");
        if (p == std::string::npos) return "";
        if (rest[p] == '"') {
            size_t q = rest.find('"', p + 1);
            // A quote that is never closed takes the rest of the text, so the result is empty.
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

// Dereferences both lookups, so the member must have passed check_member(). The class comes back
// through `cls`.
const FieldInfo& member_field(const Member& m, const ClassInfo*& cls) {
    cls = Registry::global().find(m.type);
    return *cls->find_field(m.name);
}

bool is_reference(const FieldInfo& f) {
    return f.kind == FieldKind::ObjectRef || f.kind == FieldKind::ComponentRef;
}

// Replaces object paths in a reference value by indices into `targets`; "" or what is wrong.
std::string resolve_paths(World& world, json& v, std::vector<Object*>& targets) {
    // Null means no reference and adds no target, so indices count only the references that
    // resolved.
    if (v.is_null()) return "";
    json path = v.is_object() && v.contains("object") ? v["object"] : v;
    if (!path.is_string()) return "a reference is an object path, {\"object\": PATH} or null";
    Object* o = find_by_path(world, path.get<std::string>());
    if (!o) return "no object at '" + path.get<std::string>() + "'";
    targets.push_back(o);
    // The index is the position just pushed: the second path resolved in a list becomes {"object":
    // 1}. do_field() turns it back into the pointer through `targets`.
    v = json{{"object", int64_t(targets.size() - 1)}};
    return "";
}

}  // namespace

EditSession::EditSession(World& world, std::filesystem::path out, float frame_dt)
    : world_(world), out_(std::move(out)), dt_(frame_dt) {}

const ScriptVerbs& EditSession::verbs() {
    // Each entry gives the fewest and most arguments and an optional check. The field verb has no
    // upper limit because a value with spaces, such as [1, 2, 3], splits into several arguments.
    static const ScriptVerbs table = {
        {"new", {1, 2, {}}},
        {"add", {2, 2, [](const ScriptCommand& c) { return check_class(c.args[1]); }}},
        {"field", {3, SIZE_MAX, [](const ScriptCommand& c) { return check_member(c.args[1]); }}},
        {"remove",
         {1, 2,
          [](const ScriptCommand& c) { return c.args.size() == 2 ? check_class(c.args[1]) : ""; }}},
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

ScriptHooks::VerbResult EditSession::run(const ScriptCommand& c) {
    // Play returns a whole result, with frames to run and a follow-up; the other verbs finish at
    // once and only fill in the error.
    if (c.verb == "play") return do_play(c);
    ScriptHooks::VerbResult r;
    if (c.verb == "new")
        r.error = do_new(c);
    else if (c.verb == "add")
        r.error = do_add(c);
    else if (c.verb == "field")
        r.error = do_field(c);
    else if (c.verb == "remove")
        r.error = do_remove(c);
    else if (c.verb == "save") {
        std::string error;
        if (!save(c.args.empty() ? out_ : std::filesystem::path(c.args[0]), error))
            r.error = "save: " + error;
    } else {
        r.error = "unknown edit command '" + c.verb + "'";
    }
    return r;
}

// For "Track/Ball" the new object is named "Ball" and its parent is looked up as "Track"; without
// a slash it becomes a root. All lookups come before anything is created.
std::string EditSession::do_new(const ScriptCommand& c) {
    const std::string& path = c.args[0];
    if (find_by_path(world_, path)) return "new: there is already an object at '" + path + "'";
    size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // A path ending in '/' gets this far because find_by_path() finds nothing for an empty step.
    if (name.empty()) return "new: '" + path + "' is not an object path";
    // find_by_path() would read the '*' as a pattern, so the name could not be addressed literally
    // afterwards.
    if (name.find('*') != std::string::npos) return "new: a new object's name cannot hold '*'";
    Transform* parent = nullptr;
    if (slash != std::string::npos) {
        Object* p = find_by_path(world_, path.substr(0, slash));
        if (!p) return "new: no object at '" + path.substr(0, slash) + "'";
        parent = &p->transform();
    }
    if (c.args.size() == 1) {
        world_.create_object(name, parent);
        return "";
    }
    // Instantiating can return an object and still report content errors. Comparing with the count
    // taken before blames the template only for new errors, and the partial copy is destroyed to
    // leave the scene unchanged.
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
    Object* o = find_by_path(world_, c.args[0]);
    if (!o) return "add: no object at '" + c.args[0] + "'";
    o->add_component(*Registry::global().find(c.args[1]));
    return "";
}

// Works in stages: find the component, narrow a list to one element if asked, parse the JSON, turn
// object paths into indices, check the value, and only then write it. Each failure returns before
// read_field(), so the component keeps its old value.
std::string EditSession::do_field(const ScriptCommand& c) {
    Object* o = find_by_path(world_, c.args[0]);
    if (!o) return "field: no object at '" + c.args[0] + "'";
    const ClassInfo* cls = nullptr;
    const Member m = split_member(c.args[1]);
    const FieldInfo& whole = member_field(m, cls);
    Component* comp = o->get_component(*cls);
    if (!comp) return "field: '" + c.args[0] + "' has no " + cls->name();
    // One element of a list: the field as if it were that element alone.
    FieldInfo element = whole;
    if (m.index >= 0) {
        const size_t size = whole.list->size(whole.address(*comp));
        // An index can replace an existing entry but not append: with 3 entries, 0 to 2 are
        // accepted.
        if (size_t(m.index) >= size)
            return "field " + c.args[1] + ": the list holds " + std::to_string(size) + " entries";
        element.is_list = false;
        // `whole` refers to the registry's field, not to the local copy, so the lambda can ask it
        // for the list's address and then step to element i.
        element.address = [&whole, i = size_t(m.index)](Component& owner) {
            return whole.list->element(whole.address(owner), i);
        };
    }
    const FieldInfo& f = element;
    // The false turns off exceptions, so bad JSON comes back as a discarded value, tested next.
    json value = json::parse(text_after(c, 2), nullptr, false);
    if (value.is_discarded())
        return "field " + c.args[1] + ": not a scene-file value: " + text_after(c, 2);
    std::vector<Object*> targets;
    if (is_reference(f)) {
        std::string e;
        // After the first bad path the remaining ones are skipped, so the error names the first. A
        // list field given something other than an array goes unresolved to check_field_value().
        if (f.is_list && value.is_array())
            for (json& each : value)
                if (e.empty()) e = resolve_paths(world_, each, targets);
        if (!f.is_list) e = resolve_paths(world_, value, targets);
        if (!e.empty()) return "field " + c.args[1] + ": " + e;
    }
    std::vector<int64_t> ids;
    std::string e = check_field_value(f, value, ids, &world_.resources());
    if (!e.empty()) return "field " + c.args[1] + ": " + e;
    read_field(f, *comp, value, [&](int64_t i) { return targets[size_t(i)]; });
    return "";
}

std::string EditSession::do_remove(const ScriptCommand& c) {
    Object* o = find_by_path(world_, c.args[0]);
    if (!o) return "remove: no object at '" + c.args[0] + "'";
    if (c.args.size() == 1) {
        world_.destroy_immediate(*o);
        return "";
    }
    Component* comp = o->get_component(*Registry::global().find(c.args[1]));
    if (!comp) return "remove: '" + c.args[0] + "' has no " + c.args[1];
    world_.destroy_immediate(*comp);
    return "";
}

// Used both to enter play and to return from it; the caller sets the mode first. A ContentError
// becomes the returned text, while other exceptions pass through.
std::string EditSession::rebuild(const std::string& text) {
    // Everything goes, surviving objects too: what play made must not outlive it.
    std::vector<Object*> roots;
    // Roots are enough, since destroying an object takes everything below it. They are collected
    // first so that nothing is destroyed during the walk over objects().
    for (Object* o : world_.objects())
        if (o && !o->transform().parent() && !o->is_destroy_pending()) roots.push_back(o);
    for (Object* o : roots) world_.destroy_immediate(*o);
    try {
        SceneData data = parse_scene(text, "edited scene", &world_.resources());
        world_.set_current_scene(0);
        build_scene(world_, data);
        world_.send_after_load();
    } catch (const ContentError& e) {
        return e.what();
    }
    return "";
}

// The scene text is taken while still in edit mode, before play can change anything. The rebuild
// then happens in play mode, so the objects that run are fresh ones and not the edited ones.
ScriptHooks::VerbResult EditSession::do_play(const ScriptCommand& c) {
    ScriptHooks::VerbResult r;
    double seconds = 0;
    // The result can be ignored because the check in verbs() has already parsed this argument.
    parse_script_number(c.args[0], seconds);
    auto edited = std::make_shared<std::string>(write_scene(world_, 0));
    world_.set_edit_mode(false);
    r.error = rebuild(*edited);
    if (!r.error.empty()) {
        world_.set_edit_mode(true);
        r.error = "play: " + r.error;
        return r;
    }
    // Rounds because the frame time is a float: 2 seconds at 1/60 divides to just under 120, and
    // truncating would lose a frame.
    r.frames = std::llround(seconds / dt_);
    // Meant to run once the frames are done. It holds `this`, so the session must outlive it, and
    // it shares ownership of the text, which outlasts do_play() that way.
    r.then = [this, edited]() -> std::string {
        // Leave play with nothing started, so edit mode can be entered again.
        std::vector<Object*> roots;
        for (Object* o : world_.objects())
            if (o && !o->transform().parent() && !o->is_destroy_pending()) roots.push_back(o);
        for (Object* o : roots) world_.destroy_immediate(*o);
        if (!world_.set_edit_mode(true)) return "play: the world could not return to edit mode";
        std::string e = rebuild(*edited);
        return e.empty() ? "" : "play: " + e;
    };
    return r;
}

// Refusing during play keeps run-time state out of the scene file.
bool EditSession::save(const std::filesystem::path& file, std::string& error) {
    if (!world_.edit_mode()) {
        error = "the scene is being played";
        return false;
    }
    return save_scene_file(world_, 0, file, error);
}

}  // namespace eng
