#include "engine/scene/scene_writer.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <unordered_set>

#include "engine/scene/field_json.h"
#include "engine/scene/object_id.h"
#include "engine/scene/scene_data.h"
#include "engine/scene/text_file.h"
#include "engine/scene/world.h"

namespace eng {

using nlohmann::json;

namespace {

class Writer {
public:
    Writer(World& world, int scene) : world_(world), scene_(scene) {}

    json run() {
        std::vector<Object*> roots;
        for (Object* o : world_.objects())
            if (o && !o->transform().parent() && o->scene() == scene_ && !o->is_destroy_pending())
                roots.push_back(o);
        std::unordered_map<std::string, size_t> seen;
        for (Object* r : roots) collect(*r, "", seen);
        assign_ids();
        json objects = json::array();
        for (Object* r : roots) objects.push_back(write_object(*r));
        return json{
            {"format", kSceneFormat}, {"version", kSceneVersion}, {"objects", std::move(objects)}};
    }

private:
    void assign_ids() {
        // Keep file ids where they are unique, so references into the file and the lines of the
        // objects nobody touched stay as they were. The rest get the id of their path, as the
        // scene generators give it; where that is taken (an object moved into the place keeps its
        // old id), the id of the path with "+1", "+2" and so on.
        for (const auto& [x, key] : order_) {
            int64_t id = x->file_id();
            if (id >= 0 && used_.insert(id).second) ids_[x] = id;
        }
        for (const auto& [x, key] : order_) {
            if (ids_.count(x)) continue;
            int64_t id = object_id(key);
            for (int n = 1; !used_.insert(id).second; ++n)
                id = object_id(key + "+" + std::to_string(n));
            ids_[x] = id;
        }
        order_.clear();
    }
    // `seen` counts the objects so far with each name among `o`'s siblings.
    void collect(Object& o, const std::string& parent_key,
                 std::unordered_map<std::string, size_t>& seen) {
        order_.emplace_back(&o, object_key(parent_key, o.name(), seen[o.name()]++));
        const std::string key = order_.back().second;
        std::unordered_map<std::string, size_t> below;
        for (Transform* c : o.transform().children()) collect(c->object(), key, below);
    }

    json write_object(Object& o) {
        json j;
        j["id"] = ids_.at(&o);
        j["name"] = o.name();
        if (o.tag() != "Untagged") j["tag"] = o.tag();
        if (o.layer() != 0) j["layer"] = o.layer();
        if (!o.active_self()) j["active"] = false;
        const Transform& t = o.transform();
        // Exact comparisons: the tolerant operator== would drop a small offset or turn (it takes
        // rotations within 0.16 degrees as equal).
        if (!exactly(t.local_position(), Vec3::zero())) j["position"] = vec(t.local_position());
        if (json e = euler(t.local_rotation()); e != json::array({0.0, 0.0, 0.0}))
            j["rotation"] = std::move(e);
        if (!exactly(t.local_scale(), Vec3::one())) j["scale"] = vec(t.local_scale());
        json comps = json::array();
        for (const auto& c : o.components()) {
            if (!c->class_info().creatable()) continue;
            json cj{{"type", c->class_info().name()}};
            if (!c->enabled()) cj["enabled"] = false;
            json fields = json::object();
            Component& def = default_of(c->class_info());
            for (const FieldInfo& f : c->class_info().fields()) {
                if (!f.designer) continue;  // runtime state is rebuilt by the component itself
                json v = write_field(f, *c, id_of_);
                if (v != write_field(f, def, id_of_)) fields[f.name] = std::move(v);
            }
            if (!fields.empty()) cj["fields"] = std::move(fields);
            comps.push_back(std::move(cj));
        }
        if (!comps.empty()) j["components"] = std::move(comps);
        json kids = json::array();
        for (Transform* c : t.children()) kids.push_back(write_object(c->object()));
        if (!kids.empty()) j["children"] = std::move(kids);
        return j;
    }

    static json vec(Vec3 v) { return json::array({v.x, v.y, v.z}); }
    static bool exactly(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    // Degrees rounded to a thousandth. Euler angles read back from a quaternion differ from the
    // ones it was made from in the last bits; unrounded, every save would drift a little and
    // change the file. Rounded, reading and saving again gives the same text.
    static json euler(Quat q) {
        Vec3 e = q.to_euler();
        json out = json::array();
        for (float a : {e.x, e.y, e.z}) {
            double r = std::round(double(a) * 1000.0) / 1000.0;
            if (r >= 360.0) r -= 360.0;
            out.push_back(r == 0.0 ? 0.0 : r);  // no "-0.0"
        }
        return out;
    }

    Component& default_of(const ClassInfo& cls) {
        auto& slot = defaults_[&cls];
        if (!slot) slot = cls.create();
        return *slot;
    }

    World& world_;
    int scene_;
    std::vector<std::pair<Object*, std::string>> order_;  // with each object's path key
    std::unordered_set<int64_t> used_;
    std::unordered_map<const Object*, int64_t> ids_;
    std::unordered_map<const ClassInfo*, std::unique_ptr<Component>> defaults_;
    std::function<int64_t(const Object*)> id_of_ = [this](const Object* o) -> int64_t {
        auto it = ids_.find(o);
        return it == ids_.end() ? -1 : it->second;
    };
};

}  // namespace

std::string write_scene(World& world, int scene) {
    return Writer(world, scene).run().dump(2) + "\n";
}

bool save_scene_file(World& world, int scene, const std::filesystem::path& file,
                     std::string& error) {
    return write_file_atomically(file, write_scene(world, scene), error);
}

}  // namespace eng
