#pragma once
// Engine-internal (only engine .cpp files include it): the streaming pass of SceneParser
// (scene_parser.h).
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_checks.h"
#include "engine/scene/scene_data.h"
#include "engine/scene/scene_parser.h"

namespace eng {

// Reads a scene file's objects as their JSON objects close, into the objects, ids and
// references the whole-tree reader would make of the same file. It takes the JSON parser's
// events itself (nlohmann's SAX interface) and builds the JSON of the containers still open,
// knowing what each is: the file's top, its object list, an object, an object's children, or
// anything else. An object is checked (SceneChecks::read_object) and its JSON dropped as it
// closes. Children close before their parents, so the objects arrive in post-order; read()
// lays them out parents first at the end, from each one's depth and count of descendants.
class SceneStream {
public:
    SceneStream(const SceneChecks& checks, SceneData& data,
                std::vector<std::vector<FieldRefs>>& refs)
        : checks_(checks), data_(data), refs_(refs) {}

    // Reads the whole of `text` into the data and references given to the constructor. False
    // at the first fault of any kind, with no word of what it is (the whole-tree reader says
    // it), and the data in any state.
    bool read(std::string_view text);

    // The parser's events. Each returns false to stop it at a fault.
    using Json = nlohmann::json;
    bool null() { return scalar(nullptr); }
    bool boolean(bool value) { return scalar(value); }
    bool number_integer(Json::number_integer_t value) { return scalar(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return scalar(value); }
    bool number_float(Json::number_float_t value, const std::string&) { return scalar(value); }
    bool string(std::string& value) { return scalar(value); }
    bool binary(Json::binary_t&) { return false; }  // JSON text has none
    bool start_object(size_t);
    bool key(std::string& key);
    bool end_object();
    bool start_array(size_t);
    bool end_array();
    bool parse_error(size_t, const std::string&, const Json::exception&) { return false; }

private:
    enum class Kind : uint8_t { Top, ObjectList, Object, ChildList, Other };
    struct Open {
        Json* json;
        Kind kind;
        bool has_list = false;     // Top: "objects" was read; Object: "children" was
        uint32_t descendants = 0;  // Object: the objects below it read so far
    };

    // Where the next value goes: the top, the end of the open list, or the key just read.
    Json* place(Json&& value);
    template <class T>
    bool scalar(T&& value);
    bool open(Json::value_t type);
    void close_object(Open& open);
    void lay_out();

    const SceneChecks& checks_;
    SceneData& data_;
    std::vector<std::vector<FieldRefs>>& refs_;
    Json top_;
    std::vector<Open> open_;
    Json* element_ = nullptr;    // the value of the key just read
    bool list_follows_ = false;  // the key just read opens a list of objects
    int objects_open_ = 0;
    // Per object read, in the order they closed: how many objects its subtree holds (itself
    // with them), and how many objects are above it.
    std::vector<uint32_t> subtree_;
    std::vector<uint16_t> depth_;
};

}  // namespace eng
