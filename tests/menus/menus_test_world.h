#pragma once
// The kit's world with the device services (a recording web opener in place of the desktop's)
// and the scene flow's types registered, plus helpers to give it a build list of small scenes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/scene_manager.h"
#include "engine/system/system_services.h"
#include "tests/kit/test_world.h"

class MenusTestWorld : public kit::TestWorld {
public:
    MenusTestWorld() {
        opener = dir().path() / "opener.sh";
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '"
                              << (dir().path() / "opened.txt").string() << "'\n";
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        services.set_url_opener(opener.string());
        world().add_system(&services);
    }
    ~MenusTestWorld() override { world().remove_system(&services); }

    // Writes the scenes (JSON object lists) as files and makes them the build list, in order.
    void set_scenes(const std::vector<std::string>& object_lists) {
        std::vector<std::filesystem::path> files;
        for (size_t i = 0; i < object_lists.size(); ++i) {
            files.push_back(dir().path() / ("scene" + std::to_string(i) + ".json"));
            std::ofstream(files.back())
                << R"({"format": "minigolf-scene", "version": 1, "objects": )" << object_lists[i]
                << "}";
        }
        world().scenes().set_build_list(files);
    }

    // The addresses the opener was given, in order.
    std::vector<std::string> opened() {
        services.reap_openers(true);
        std::ifstream in(dir().path() / "opened.txt");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    eng::SystemServices services{log()};
    std::filesystem::path opener;
};
