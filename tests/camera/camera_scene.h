/*
 * Builds the scene in the constructor with the world's batch left open and closes the batch in
 * start(), so a test can change tags, references and settings in between and have on_create see
 * them. The constructor also ties the parts together: the follower to the curve, the walkthrough
 * to the follower, canvas and "Cam_UI" object, and the intro to its arrow, power bar and
 * instruction canvas. After start() a test moves time on through `t` or frame() and reads the
 * results through the public pointers.
 */
#pragma once
// The part of the course scene the cameras work with, built in code as one load batch (every
// object and field exists before the first on_create): the walkthrough curve and rig with its
// canvas and speed button, the ball, the aim pivot with the resting pose marker and the main
// camera, and the "Cam_UI" object with UI_Manager's in-game panels and Camera_Animation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera/camera_animation.h"
#include "camera/check_cam_path.h"
#include "camera/walkthrough_speed_controller.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/spline/spline.h"
#include "engine/spline/spline_follower.h"
#include "engine/spline/spline_node.h"
#include "engine/ui/image.h"
#include "gameplay/ui_manager.h"
#include "tests/engine/math/math_test_util.h"
#include "tests/kit/ball_rig.h"
#include "tests/kit/test_world.h"

namespace camera_test {

// Local to the pivot: 1.3 above it and 2.6 behind, pitched 20 degrees down, since a positive x
// angle looks down.
inline const eng::Vec3 kRestPosition{0, 1.3f, -2.6f};
inline const eng::Vec3 kRestEuler{20, 0, 0};

// The pointers refer to objects living in the world of `t`, so none may be used after the scene is
// gone. The end of the walkthrough destroys curve_object with its Spline; a test that asks about
// the curve afterwards takes an eng::Handle beforehand and checks alive().
struct CameraScene {
    // `level` is written to "Selected_Level" first (0: the key stays absent).
    explicit CameraScene(int level = 1, const std::vector<eng::Vec3>& path = default_path()) {
        if (level) t.settings().set_int("Selected_Level", level);
        eng::World& w = t.world();
        w.begin_batch();

        curve_object = &w.create_object("Walkthrough_Path");
        curve_object->set_tag("Camera_Path");
        for (size_t i = 0; i < path.size(); ++i) {
            std::string name = std::to_string(i);
            // Pads the index to four digits, 7 to "0007", so names sort in path order. The count
            // is unsigned, so `path` may hold at most 10000 points.
            name.insert(0, 4 - name.size(), '0');
            eng::Object& node = w.create_object(name, &curve_object->transform());
            node.transform().set_position(path[i]);
            node.add_component<eng::SplineNode>();
        }
        curve = curve_object->add_component<eng::Spline>();

        canvas = &w.create_object("Walkthrough_Canvas");
        eng::Object& button = w.create_object("Button_Speed", &canvas->transform());
        speed_image = button.add_component<eng::Image>();

        rig = &w.create_object("Walkthrough_Rig");
        follower = rig->add_component<eng::SplineFollower>();
        follower->spline = curve;
        walkthrough = rig->add_component<Check_Cam_Path>();
        walkthrough->SA = follower;
        walkthrough->Instantiated_Canvas = canvas;
        speed = rig->add_component<Walkthrough_Speed_Controller>();
        speed->Button_Speed = speed_image;
        speed->Speed_Normal = {"ui_speed_normal"};
        speed->Speed_Double = {"ui_speed_double"};
        speed->Speed_Half = {"ui_speed_half"};

        const kit::BallRig on_tee = kit::ball_and_pivot(w, {0, 0.1f, 0});
        ball = on_tee.ball;
        pivot = on_tee.pivot;
        // Marker and camera are both children of the pivot, so their local poses compare directly
        // and both follow the pivot's moves and turns.
        rest = &w.create_object("Cam_Target", &pivot->transform());
        rest->set_tag("Cam_Target");
        rest->transform().set_local_position(kRestPosition);
        rest->transform().set_local_euler_angles(kRestEuler);
        arrow = &w.create_object("Arrow_Gizmos", &pivot->transform());
        camera_object = &w.create_object("Main Camera", &pivot->transform());
        camera_object->set_tag("MainCamera");
        // This pose and the field of view of 55 below differ from the values the intro sets, so a
        // step that did not run shows up.
        camera_object->transform().set_local_position({0, 3, -5});
        camera = camera_object->add_component<eng::Camera>();
        camera->field_of_view = 55.0f;

        cam_ui = &w.create_object("Cam_UI");
        cam_ui->set_tag("Cam_UI");
        ui = cam_ui->add_component<UI_Manager>();
        ui->Panel_In_Game_UI = &w.create_object("Panel_In_Game_UI", &cam_ui->transform());
        ui->Panel_Gizmos = &w.create_object("Panel_Gizmos", &cam_ui->transform());
        power_bar = &w.create_object("PowerBar", &cam_ui->transform());
        power_bar->set_active(false);
        instruction = &w.create_object("Canvas_Instruction", &cam_ui->transform());
        intro = cam_ui->add_component<Camera_Animation>();
        intro->Arrow = arrow;
        intro->PowerBar = power_bar;
        intro->Canvas_Instruction = instruction;
        // Set last because Cam_UI is created after the rig.
        walkthrough->Cam_UI = cam_ui;
    }
    void start() { t.world().end_batch(); }

    // A gentle S along +Z, about 30 units long.
    static std::vector<eng::Vec3> default_path() {
        return {{0, 2, 0}, {2, 2, 8}, {-2, 2.5f, 16}, {1, 3, 24}, {0, 2, 30}};
    }

    void frame(float dt) { t.frames(1, dt); }
    // Press and release are both sent before a frame runs, so the next frame handles the key; the
    // caller must run it.
    void release_escape() {
        t.input().key_down("Escape");
        t.input().key_up("Escape");
    }
    double now() const { return t.world().time().time; }
    // Before the flight the walkthrough is enabled but holds the follower disabled, so a waiting
    // scene is neither running() nor ended().
    bool running() const { return walkthrough->enabled() && follower->enabled(); }
    bool ended() const { return !walkthrough->enabled(); }

    kit::TestWorld t;
    eng::Object* curve_object = nullptr;
    eng::Spline* curve = nullptr;
    eng::Object* canvas = nullptr;
    eng::Image* speed_image = nullptr;
    eng::Object* rig = nullptr;
    eng::SplineFollower* follower = nullptr;
    Check_Cam_Path* walkthrough = nullptr;
    Walkthrough_Speed_Controller* speed = nullptr;
    eng::Object* ball = nullptr;
    eng::Object* pivot = nullptr;
    eng::Object* rest = nullptr;
    eng::Object* arrow = nullptr;
    eng::Object* camera_object = nullptr;
    eng::Camera* camera = nullptr;
    eng::Object* cam_ui = nullptr;
    UI_Manager* ui = nullptr;
    eng::Object* power_bar = nullptr;
    eng::Object* instruction = nullptr;
    Camera_Animation* intro = nullptr;
};

}  // namespace camera_test
