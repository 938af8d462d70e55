#pragma once
// Shared by the drawing tests: a world with its services over a scratch resource folder that a
// test fills with asset files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input_state.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"

namespace render_test {

// A folder under the system's temporary directory, removed with the object.
class ScratchDir {
public:
    ScratchDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / ("mg_render_test_" + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path write(const std::string& relative, const std::string& text) const {
        auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

private:
    std::filesystem::path path_;
};

// A world whose resources are the files a test writes into `dir` before calling index().
class TestWorld {
public:
    TestWorld() : world_(eng::WorldServices{&log_, &random_, nullptr, &input_}) {
        log_.set_echo(false);
    }
    eng::World& world() { return world_; }
    eng::Log& log() { return log_; }
    const ScratchDir& dir() const { return dir_; }
    // Makes the files written so far known by resource name.
    void index() { world_.resources().add_root(dir_.path()); }
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) world_.step_frame(dt);
    }

private:
    ScratchDir dir_;
    eng::Log log_;
    eng::Random random_;
    eng::InputState input_;
    eng::World world_;
};

}  // namespace render_test
