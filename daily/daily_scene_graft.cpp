/*
 * Puts a built course into a copy of the course scene and gives the result as text. load parses
 * the scene once and keeps it with the ids it uses; graft then renumbers the course, redirects its
 * inner references, adds its code and enters it in the enabler's Tracks list. graft needs a
 * successful load first and leaves the parsed scene unchanged, so one load serves many courses.
 * Both report failure as text, and an empty string means success.
 */
#include "daily/daily_scene_graft.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

using json = nlohmann::json;

struct DailySceneGraft::Parsed {
    json scene;
    std::unordered_set<int64_t> ids;
};

namespace {

void graft_collect_ids(const json& o, std::unordered_set<int64_t>& ids) {
    if (o.contains("id") && o["id"].is_number_integer()) ids.insert(o["id"].get<int64_t>());
    if (o.contains("children"))
        for (const json& c : o["children"]) graft_collect_ids(c, ids);
}

// Depth first, a parent before its children, and the first match wins. The pointer leads into the
// tree itself, so it holds only until an array on its path is changed.
json* graft_find(json& objects, const std::string& name) {
    for (json& o : objects) {
        if (o.value("name", "") == name) return &o;
        if (o.contains("children"))
            if (json* f = graft_find(o["children"], name)) return f;
    }
    return nullptr;
}

// A component of the right type that lacks the field is passed over and the search goes on.
json* graft_find_field(json& objects, const std::string& type, const std::string& field) {
    for (json& o : objects) {
        if (o.contains("components"))
            for (json& c : o["components"])
                if (c.value("type", "") == type && c.contains("fields") &&
                    c["fields"].contains(field))
                    return &c["fields"][field];
        if (o.contains("children"))
            if (json* f = graft_find_field(o["children"], type, field)) return f;
    }
    return nullptr;
}

// New ids in the course's own order from a fixed start, stepping past any the scene holds: the
// same course gets the same ids every time.
void graft_renumber(json& o, const std::unordered_set<int64_t>& taken, int64_t& next,
                    std::unordered_map<int64_t, int64_t>& ids) {
    while (taken.count(next)) ++next;
    // The old id is noted before the next line overwrites it; graft_relink later looks references
    // up in this map.
    if (o.contains("id") && o["id"].is_number_integer()) ids[o["id"].get<int64_t>()] = next;
    o["id"] = next++;
    if (o.contains("children"))
        for (json& c : o["children"]) graft_renumber(c, taken, next, ids);
}

// False when a reference leads outside the course.
bool graft_relink(json& v, const std::unordered_map<int64_t, int64_t>& ids) {
    if (v.is_object()) {
        // A reference is an object whose sole key is "object" with an integer value. Anything else
        // is searched for references nested deeper.
        if (v.size() == 1 && v.contains("object") && v["object"].is_number_integer()) {
            auto it = ids.find(v["object"].get<int64_t>());
            if (it == ids.end()) return false;
            v["object"] = it->second;
            return true;
        }
        for (auto& [k, x] : v.items())
            if (!graft_relink(x, ids)) return false;
    } else if (v.is_array()) {
        for (json& x : v)
            if (!graft_relink(x, ids)) return false;
    }
    return true;
}

bool graft_relink_tree(json& o, const std::unordered_map<int64_t, int64_t>& ids) {
    if (o.contains("components"))
        for (json& c : o["components"])
            if (c.contains("fields") && !graft_relink(c["fields"], ids)) return false;
    if (o.contains("children"))
        for (json& c : o["children"])
            if (!graft_relink_tree(c, ids)) return false;
    return true;
}

}  // namespace

// Defaulted here and not in the header because unique_ptr needs the complete Parsed type to
// destroy it.
DailySceneGraft::DailySceneGraft() = default;
DailySceneGraft::~DailySceneGraft() = default;
DailySceneGraft::DailySceneGraft(DailySceneGraft&&) noexcept = default;
DailySceneGraft& DailySceneGraft::operator=(DailySceneGraft&&) noexcept = default;

std::string DailySceneGraft::load(const std::filesystem::path& course_scene) {
    std::ifstream in(course_scene, std::ios::binary);
    if (!in) {
        std::string error = "cannot read ";
        error += course_scene.string();
        return error;
    }
    auto p = std::make_unique<Parsed>();
    // With exceptions turned off, a syntax error yields a discarded value, which the next check
    // catches.
    p->scene = json::parse(in, nullptr, false);
    if (p->scene.is_discarded() || !p->scene.contains("objects") || !p->scene["objects"].is_array())
        return course_scene.string() + " is no scene file";
    for (const json& o : p->scene["objects"]) graft_collect_ids(o, p->ids);
    // Checked at load so that graft can use its own lookup of the enabler without a null test.
    json* enabler = graft_find(p->scene["objects"], "Track Enabler");
    if (!enabler) return course_scene.string() + " has no course enabler";
    // Set only after every check, so a failed load keeps the scene loaded before it.
    parsed_ = std::move(p);
    return "";
}

std::string DailySceneGraft::graft(const std::string& course_text, int level, int allowance,
                                   const std::string& code, std::string& scene_text) const {
    if (!parsed_) return "no course scene is loaded";
    json course = json::parse(course_text, nullptr, false);
    if (course.is_discarded() || !course.contains("objects") || course["objects"].size() != 1)
        return "the built course is not one object";
    json root = course["objects"][0];
    std::unordered_map<int64_t, int64_t> ids;
    int64_t next = 0x5dA1170000000000LL;
    graft_renumber(root, parsed_->ids, next, ids);
    // Runs after the whole tree is renumbered, since a reference may point to an object that comes
    // later in it.
    if (!graft_relink_tree(root, ids)) return "the built course refers to objects outside it";
    root["active"] = false;
    root["components"].push_back(json{{"fields", {{"Code", code}}}, {"type", "Daily_Course_Code"}});

    json scene = parsed_->scene;
    // The course is attached only after the entries for its level are set: the searches then see
    // just the scene's own objects, and the root's id is read before the root is moved away.
    json* enabler = graft_find(scene["objects"], "Track Enabler");
    json* tracks = nullptr;
    for (json& c : (*enabler)["components"])
        if (c.value("type", "") == "Enable_Track" && c.contains("fields"))
            tracks = &c["fields"]["Tracks"];
    // Indexing a missing Tracks field creates a null, which the array test turns away. Levels
    // count from 1, so level 50 needs at least 50 entries and uses index 49.
    if (!tracks || !tracks->is_array() || int(tracks->size()) < level) {
        std::string error = "the course enabler has no place for level ";
        error += std::to_string(level);
        return error;
    }
    (*tracks)[size_t(level - 1)] = json{{"object", root["id"]}};
    // An allowance of 0 leaves the number the scene already has for the level.
    if (allowance > 0) {
        json* hits = graft_find_field(scene["objects"], "Level_Max_Hits", "levelHits");
        if (!hits || !hits->is_array() || int(hits->size()) < level)
            return "the course scene has no allowance for the daily level";
        (*hits)[size_t(level - 1)] = allowance;
    }
    (*enabler)["children"].push_back(std::move(root));
    // Reached only when every step has worked, so on an error the caller's scene_text is
    // untouched.
    scene_text = scene.dump(1);
    scene_text += '\n';
    return "";
}
