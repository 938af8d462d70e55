#pragma once
// Engine-internal: reading scene and template files (parse_scene, scene_data.h) in steps.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_data.h"

namespace eng {

// The object ids one field of an object names, kept from the object's check until every id of
// the file is known.
struct FieldRefs {
    const ClassInfo* cls;
    const FieldInfo* field;
    std::vector<int64_t> ids;
};

// parse_scene in steps, for loads spread over frames: `begin` reads the file and checks every
// object, then each `check_some` call checks the references of up to `budget` more objects;
// true when all are checked.
//
// The file is read as a stream: each object is checked and kept as its JSON object closes, and
// its JSON is dropped then, so no more of the file's JSON tree is held than the objects still
// open (the whole tree of the course scene takes four times its text). Any fault sends the file
// to the reader that holds the whole tree (scene_tree_parser.h), which finds the fault a reader
// walking the file meets first and says what it is; so a refused file costs two reads, and the
// text must stay alive and unchanged until check_some has returned true or thrown.
class SceneParser {
public:
    SceneParser(std::string source, const Resources* resources)
        : source_(std::move(source)), resources_(resources) {}
    void begin(std::string_view text);
    bool check_some(size_t budget);
    float fraction_checked() const;
    // Whether the streaming pass made the data: false when it met a fault and the whole-tree
    // reader, which should then have refused the file, took it instead.
    bool streamed() const { return streamed_; }
    SceneData take();

private:
    // Reads the file again with the whole-tree reader: throws the fault it names, or takes its
    // data when it finds none.
    void fall_back();

    std::string source_;
    const Resources* resources_;
    std::string_view text_;
    std::vector<std::vector<FieldRefs>> refs_;  // per object
    size_t checked_ = 0;
    bool streamed_ = true;
    SceneData data_;
};

// The same read and check with the file's whole JSON tree held at once: what SceneParser falls
// back on to name a fault, and what the tests hold its data against.
SceneData parse_scene_tree(std::string_view text, const std::string& source,
                           const Resources* resources);

}  // namespace eng
