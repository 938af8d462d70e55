#pragma once
#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "game_core/scene_flow.h"

namespace eng {
struct AsyncLoad;
class World;
}  // namespace eng

// The one loading controller of the run. It is created with the splash on an object carrying
// DontDestroy_OnLOad, so it and its three screens (children of that object) outlive every scene
// change; callers in later scenes reach it through game_core::SceneFlow::request.
//
// A request (Load_Level) raises the loading screen and, after a delay of scaled time (a request
// made at time scale 0 never fires), loads the scene asynchronously while the old one keeps
// drawing. After the load the course scene gets the tap screen over the loading screen; the
// tap (Show_Ad_Now) takes both down and starts the active course's walkthrough. Any other scene
// is shown at once.
class Loading_Manager : public eng::Component, public game_core::SceneFlow {
public:
    std::shared_ptr<eng::AsyncLoad> async;  // the load in progress (the latest one started)
    eng::Handle<eng::Object> Loading_Screen;
    eng::Handle<eng::Object> Black_Screen;   // starts hidden
    eng::Handle<eng::Object> Button_Screen;  // the tap screen; its button calls Show_Ad_Now
    // Written by every request, read after the load: true when the scene entered is the course
    // scene. The controller survives the change, so the old scene's request is what the new
    // scene sees.
    bool isGameScene = false;
    int LvlToLoad = 0;  // scene index of the latest request

    // Changes to scene `LevelNumber` after `Delay` seconds of scaled time; `ShowBlack` is true
    // exactly when the target is the course scene. Earlier pending requests are not cancelled,
    // and each one loads the latest requested index when it fires.
    void Load_Level(int LevelNumber, float Delay, bool ShowBlack);
    // Target of the delayed call "Load_Now": starts loading scene LvlToLoad.
    void Load_Now();
    // Starts the asynchronous load of `LevelToLoad` and watches it once per frame, logging its
    // progress fraction until it is done.
    void Load_Level_Dynamically(int LevelToLoad);
    // The tap on the tap screen.
    void Show_Ad_Now();
    // Hides the black cover and starts the walkthrough of the active course.
    void HideBlackScreen();

    void load_level(int scene, float delay, bool show_black) override {
        Load_Level(scene, delay, show_black);
    }

    static void describe(eng::ClassBuilder<Loading_Manager>& c);

protected:
    void on_after_load() override;
    void on_first_frame() override;
};
