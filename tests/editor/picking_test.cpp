// A click in the editor's viewport selects the piece under it: at each piece's projected centre,
// over every made course, from above and from the slanted view the window opens with.
#include <gtest/gtest.h>

#include "app/editor_window/editor_viewport.h"
#include "app/editor_window/scene_picker.h"
#include "authoring/my_track_objs.h"
#include "engine/editor/object_locator.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "tests/editor/edit_rig.h"
#include "tests/kit/files.h"

namespace {

constexpr float kPickWidth = 1280, kPickHeight = 720;

struct View {
    const char* name;
    float yaw, pitch;
};

// Misses at the centres of the pieces of one course, as "piece: what was hit" lines.
std::vector<std::string> misses(EditRig& rig, const View& v, size_t& tried) {
    eng::World& world = rig.engine.world();
    EditorViewport viewport;
    viewport.view.yaw = v.yaw;
    viewport.view.pitch = v.pitch;
    viewport.frame_scene(world);
    eng::Camera* camera = viewport.camera(world);
    std::vector<std::string> out;
    for (eng::Object* root : eng::edited_roots(world)) {
        auto* list = root->get_component<My_Track_Objs>();
        if (!list) continue;
        for (const auto& h : list->My_Objs) {
            eng::Object* piece = h.get();
            if (!piece) continue;
            auto box = ScenePicker::bounds(*piece);
            if (!box) continue;
            // The centre of the box of what the piece draws.
            const eng::Vec3 c = box->center();
            const eng::Vec3 s = camera->world_to_screen_point(c, kPickWidth, kPickHeight);
            if (s.x < 0 || s.x >= kPickWidth || s.y < 0 || s.y >= kPickHeight) continue;
            ++tried;
            eng::Object* got = ScenePicker::pick(world, *camera, s, kPickWidth, kPickHeight);
            if (got != piece)
                out.push_back(piece->name() + ": " + (got ? got->name() : std::string("nothing")));
        }
    }
    return out;
}

TEST(Picking, APieceIsPickedAtItsProjectedCentreOnEveryCourse) {
    const std::filesystem::path made = std::filesystem::path(MG_SOURCE_DIR) / "tools/courses/made";
    const View views[] = {{"above", 0, 90}, {"slanted", 30, 40}};
    size_t tried = 0, missed = 0;
    for (const std::string& name : kit::names_in(made)) {
        EditRig rig(kit::read_text(made / name));
        ASSERT_TRUE(rig.started) << name;
        for (const View& v : views) {
            auto m = misses(rig, v, tried);
            missed += m.size();
            for (const auto& line : m) ADD_FAILURE() << name << " " << v.name << ": " << line;
        }
    }
    EXPECT_GT(tried, 400u);
    EXPECT_EQ(missed, 0u);
}

TEST(Picking, EmptySkyPicksNothingAndAHitBelowAPieceSelectsThePiece) {
    const std::filesystem::path made = std::filesystem::path(MG_SOURCE_DIR) / "tools/courses/made";
    EditRig rig(kit::read_text(made / "course_01.json"));
    eng::World& world = rig.engine.world();
    EditorViewport viewport;
    viewport.frame_scene(world);
    eng::Camera* camera = viewport.camera(world);
    // The top corner of the slanted view looks past the course at the catch object far below:
    // something the designer cannot see, so nothing is picked.
    EXPECT_EQ(ScenePicker::pick(world, *camera, {2, kPickHeight - 2, 0}, kPickWidth, kPickHeight),
              nullptr);
    // A mesh deep in a piece (its floor's edge) selects the piece, not the mesh's own object.
    eng::Object* piece = rig.session.find("Track__1/2_Track_Straight");
    ASSERT_NE(piece, nullptr);
    eng::Object* edge = rig.session.find("Track__1/2_Track_Straight/Floor/Floor Edge");
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(&ScenePicker::piece_of(*edge), piece);
    // The pick is the physics ray's: at the piece's centre it meets a collider of the piece.
    const eng::Vec3 at = camera->world_to_screen_point(ScenePicker::bounds(*piece)->center(),
                                                       kPickWidth, kPickHeight);
    eng::Object* hit =
        ScenePicker::physics_hit(world, ScenePicker::ray(*camera, at, kPickWidth, kPickHeight));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(&ScenePicker::piece_of(*hit), piece);
    // The colliders left the pick's world: none is in a simulation in edit mode.
    for (eng::Collider* c : world.find_all_components<eng::Collider>(true))
        EXPECT_FALSE(c->in_simulation()) << c->object().name();
    // The editor's camera is not part of the scene: saving sees nothing of it.
    EXPECT_EQ(rig.saved(), kit::read_text(made / "course_01.json"));
}

}  // namespace
