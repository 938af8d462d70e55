// The one sound switch as a player meets it: on the course's pause panel, in the store and in
// the main menu, across real scene changes, all showing the state the last one left.
#include "audio/sound_switch.h"

#include <gtest/gtest.h>

#include "audio/music_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "gameplay/ui_manager.h"
#include "menus/loading_manager.h"
#include "tests/gameplay/course_fixture.h"

namespace {

class SoundSwitchTest : public ::testing::Test {
protected:
    void SetUp() override {
        Music_Manager::MusicExist = false;
        ASSERT_TRUE(game.ok);
        game.simulate(3.5f);  // the splash hands over to the menu
    }
    void TearDown() override { Music_Manager::MusicExist = false; }
    void click(const char* name) {
        auto* button = game.object(name).get_component<eng::Button>();
        ASSERT_TRUE(button && button->click()) << name;
    }
    // The scene's switch, its icon and the global volume all agree with `on`.
    void expect_sound(bool on, const char* icon) {
        auto& mm = game.component<Music_Manager>();
        EXPECT_EQ(mm.Audio_Enabled, on);
        EXPECT_EQ(sound_switch::global_volume(game.world()), on ? 1.0f : 0.0f);
        EXPECT_EQ(game.object(icon).get_component<eng::Image>()->sprite.name,
                  on ? "ui_icon_sound" : "ui_icon_sound_off");
        EXPECT_EQ(game.world().settings().get_int("Audio_Status", 1), on ? 1 : 0);
    }

    CourseFixture game{{}, 0};
};

TEST_F(SoundSwitchTest, PausePanelMutesAndUnmutesAndTheMenusShowTheSameState) {
    expect_sound(true, "Button_Sound Icon");
    Loading_Manager::request(game.world(), 3, 0.1f, true);
    game.simulate(1.5f);
    click("Button_Screen");
    game.simulate(0.5f);
    game.component<UI_Manager>().On_Click_Pause();
    game.frames(1);
    expect_sound(true, "Button_Sound_Pause Icon");
    click("Button_Sound_Pause");
    expect_sound(false, "Button_Sound_Pause Icon");
    click("Button_Sound_Pause");
    expect_sound(true, "Button_Sound_Pause Icon");
    click("Button_Sound_Pause");

    click("Button_Menu_Pause");
    game.simulate(1.5f);
    expect_sound(false, "Button_Sound Icon");
    click("Button_Store");
    game.simulate(1.5f);
    expect_sound(false, "Button_Sound Icon");
    click("Button_Sound");
    expect_sound(true, "Button_Sound Icon");
    click("Button_Main_Menu");
    game.simulate(1.5f);
    expect_sound(true, "Button_Sound Icon");
}

}  // namespace
