#pragma once
// Shared by the drawing tests: the kit's world over its scratch resource folder that a
// test fills with asset files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "tests/kit/test_world.h"

namespace render_test {

using ScratchDir = kit::TempDir;

// The kit's world, whose resources are the files a test writes into `dir()` before calling
// index().
class TestWorld : public kit::TestWorld {
public:
    // Makes the files written so far known by resource name.
    void index() { world().resources().add_root(dir().path()); }
};

}  // namespace render_test
