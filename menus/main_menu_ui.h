#pragma once
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/button.h"

// The main menu (scene 1, on its main camera): the main panel and the level-selection panel,
// which replace each other, and the ways out of the menu. It opens on the level selection once
// after the store's play button asked for it (Store_Script::Level_Request).
class Main_Menu_UI : public eng::Component {
public:
    eng::Handle<eng::Object> Panel_Main_Menu;
    eng::Handle<eng::Object> Panel_Level_Selection;
    std::vector<eng::Handle<eng::Button>> Level_Buttons;  // entry i is level i + 1; all 50
    // The quit button asks first: this panel ("Quit Mini Golf?") with its quit and stay buttons.
    // Empty: the quit button quits at once.
    eng::Handle<eng::Object> Panel_Quit_Confirm;
    bool Quit_Asked = false;  // the confirmation is up

    void On_Play_Clicked();
    void On_Main_Menu_Clicked();
    void On_Store_Clicked();
    void On_More_Games_Clicked();
    void On_Exit_Clicked();
    // The quit button: shows the confirmation (or quits, without one).
    void Ask_Quit();
    // The confirmation's stay button.
    void Cancel_Quit();
    // Records the level ("Selected_Level", saved at once) and asks for the course scene.
    void On_Level_Number_Clicked(int Level_Number);

    static void describe(eng::ClassBuilder<Main_Menu_UI>& c);

protected:
    void on_first_frame() override;

private:
    void show_level_selection(bool show);
};
