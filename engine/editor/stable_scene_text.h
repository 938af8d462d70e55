#pragma once
#include <string>

namespace eng {

// Scene text written back so that a diff shows only the edit. `original` is the file as it was
// read; `loaded` is what the scene writer made of the scene right after loading it, `edited`
// what it makes of it now. Wherever `loaded` and `edited` agree (an object, a component, a field,
// one vector) the original bytes are kept, with their spacing, key order and number spelling
// ("-30" stays "-30" though the writer says 330). What the edit changed is written in the file's
// own style: its indent, short lists of plain values on one line when the file has them so.
// Objects in a list are matched by id, so a deleted or added object changes only its own lines.
//
// Falls back to `edited` itself when `original` is not the JSON text `loaded` came from.
std::string stable_scene_text(const std::string& original, const std::string& loaded,
                              const std::string& edited);

}  // namespace eng
