#pragma once
#include <filesystem>
#include <string>

namespace eng {

class World;

// The objects of loaded scene `scene` as scene-file JSON: objects in hierarchy order, keys sorted,
// only fields that differ from their registered defaults. Objects keep their file ids; new ones
// get ids from their paths (see object_id.h). References to objects outside the scene are written
// as null.
std::string write_scene(World& world, int scene);

// Writes atomically (temporary file, then rename). Only a regular file or a new path is written:
// a folder, device, pipe or link at `file` is refused. Returns false with `error` set on failure.
bool save_scene_file(World& world, int scene, const std::filesystem::path& file,
                     std::string& error);

}  // namespace eng
