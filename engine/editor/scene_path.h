#pragma once
#include <string_view>

namespace eng {

class Object;
class World;

// Objects of the loaded scenes addressed as the editor names them: names from a root down,
// joined by "/" ("Track__0/1_Start/End"). At each level the first object of that name in child
// order (roots in creation order), active or not; objects being destroyed are skipped. A '*' in
// a step matches any run of characters ("Track__0/3_*/Obstacle_Slot"); the first object, depth
// first, whose whole path matches is found.
Object* find_by_path(World& world, std::string_view path);

}  // namespace eng
