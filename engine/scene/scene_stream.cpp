#include "engine/scene/scene_stream.h"

#include <utility>

#include "engine/core/json_text.h"
#include "engine/scene/content_error.h"

namespace eng {

using nlohmann::json;

bool SceneStream::read(std::string_view text) {
    try {
        if (!json::sax_parse(text, this)) return false;
        // Every object of the list was taken out as it closed: what is left is not an object.
        if (!checks_.check_header(top_).empty()) return false;
    } catch (const ContentError&) {
        return false;
    } catch (const json::exception&) {
        return false;  // a value of a type a check did not expect
    }
    lay_out();
    return true;
}

json* SceneStream::place(json&& value) {
    if (open_.empty()) {
        top_ = std::move(value);
        return &top_;
    }
    json& around = *open_.back().json;
    if (around.is_array()) {
        around.get_ref<json::array_t&>().push_back(std::move(value));
        return &around.get_ref<json::array_t&>().back();
    }
    *element_ = std::move(value);
    return element_;
}

template <class T>
bool SceneStream::scalar(T&& value) {
    // A list of objects holding anything else is refused.
    if (!open_.empty() &&
        (open_.back().kind == Kind::ObjectList || open_.back().kind == Kind::ChildList))
        return false;
    list_follows_ = false;
    place(json(std::forward<T>(value)));
    return true;
}

bool SceneStream::open(json::value_t type) {
    // As parse_json_text (json_text.h), so that the whole-tree reader refuses the same files.
    if (open_.size() >= size_t(kMaxJsonDepth)) return false;
    const Kind around = open_.empty() ? Kind::Other : open_.back().kind;
    Kind kind = Kind::Other;
    if (type == json::value_t::array) {
        if (around == Kind::ObjectList || around == Kind::ChildList) return false;
        if (list_follows_) kind = around == Kind::Top ? Kind::ObjectList : Kind::ChildList;
    } else if (open_.empty()) {
        kind = Kind::Top;
    } else if (around == Kind::ObjectList || around == Kind::ChildList) {
        kind = Kind::Object;
        if (++objects_open_ > kMaxSceneDepth) return false;
    }
    list_follows_ = false;
    json* made = place(json(type));
    open_.push_back({made, kind});
    return true;
}

bool SceneStream::start_object(size_t) {
    return open(json::value_t::object);
}

bool SceneStream::start_array(size_t) {
    return open(json::value_t::array);
}

bool SceneStream::key(std::string& key) {
    Open& open = open_.back();
    list_follows_ = (open.kind == Kind::Top && key == "objects") ||
                    (open.kind == Kind::Object && key == "children");
    // Said twice, the tree keeps the last list only, while this pass would read both.
    if (list_follows_ && std::exchange(open.has_list, true)) return false;
    element_ = &(*open.json)[key];
    return true;
}

bool SceneStream::end_object() {
    Open open = open_.back();
    open_.pop_back();
    if (open.kind == Kind::Object) {
        --objects_open_;
        close_object(open);
        // Read: its JSON goes. It is the only element of its list, the others having gone.
        open_.back().json->get_ref<json::array_t&>().pop_back();
    }
    return true;
}

bool SceneStream::end_array() {
    open_.pop_back();
    return true;
}

void SceneStream::close_object(Open& open) {
    json& node = *open.json;
    auto name = node.find("name");
    if (name == node.end() || !name->is_string()) checks_.fail("", "missing 'name'");
    // The children were taken out as they closed: what is left is not a list of objects.
    if (auto kids = node.find("children");
        kids != node.end() && (!kids->is_array() || !kids->empty()))
        checks_.fail("", "'children' must be a list");
    ObjectData od;
    od.name = name->get<std::string>();
    refs_.emplace_back();
    // The path is the whole-tree reader's to give: the parents are not read yet.
    checks_.read_object(node, od, data_.objects.size(), data_.index_of_id, refs_.back(),
                        [&] { return od.name; });
    data_.objects.push_back(std::move(od));
    const uint32_t subtree = 1 + open.descendants;
    subtree_.push_back(subtree);
    depth_.push_back(static_cast<uint16_t>(objects_open_));
    // Around an object list is the file's top; around a child list, the object it belongs to.
    if (open_.back().kind == Kind::ChildList) open_[open_.size() - 2].descendants += subtree;
}

void SceneStream::lay_out() {
    // An object's subtree spans [p - subtree + 1, p] in post-order; in pre-order it starts one
    // place later for each object above it, which come first there.
    const size_t n = data_.objects.size();
    std::vector<uint32_t> place(n);
    for (size_t p = 0; p < n; ++p) place[p] = uint32_t(p + 1 - subtree_[p] + depth_[p]);
    for (auto& entry : data_.index_of_id) entry.second = place[entry.second];
    // In place, a cycle of the permutation at a time: a second list of objects would add to
    // the load's peak, which this pass is here to lower.
    for (size_t i = 0; i < n; ++i) {
        while (place[i] != i) {
            const size_t to = place[i];
            std::swap(data_.objects[i], data_.objects[to]);
            std::swap(refs_[i], refs_[to]);
            std::swap(depth_[i], depth_[to]);
            std::swap(place[i], place[to]);
        }
    }
    // The last object seen one level up is the parent.
    std::vector<int> last(kMaxSceneDepth, -1);
    for (size_t i = 0; i < n; ++i) {
        data_.objects[i].parent = depth_[i] == 0 ? -1 : last[depth_[i] - 1];
        last[depth_[i]] = int(i);
    }
}

}  // namespace eng
