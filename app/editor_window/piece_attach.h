#pragma once
#include <string>

namespace eng {
class Object;
class World;
}  // namespace eng

// A kit piece dropped onto a track: a copy of the template whose pivot sits on `after`'s exit
// marker (its My_Ends entry 0) with the marker's turn, placed as the assembler places pieces: a
// child of the same track root, named "N_Template" with N one past the root's piece list, and
// added to that list. "" or what is wrong (nothing is made then).
std::string attach_piece(eng::World& world, const std::string& template_name, eng::Object& after,
                         std::string name = "");
