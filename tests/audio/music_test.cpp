#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "audio/audio_manager.h"
#include "audio/music_manager.h"
#include "audio/music_system.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/ogg_writer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/image.h"
#include "tests/kit/param_name.h"
#include "tests/kit/temp_dir.h"
#include "tests/kit/test_world.h"

namespace {

using Type = Music_Manager::Scene_Type;

// A scene with a main camera carrying a Music_Manager and its sound button, over the game's
// sounds, with the engine's sound system keeping time and no device.
class MusicTest : public ::testing::Test {
protected:
    void SetUp() override {
        Music_Manager::MusicExist = false;
        t.world().resources().add_root(MG_ASSETS_DIR);
        eng::AudioSystemDef def;
        def.output = eng::AudioOutput::None;
        audio = std::make_unique<eng::AudioSystem>(t.log(), def);
        t.world().add_system(audio.get());
    }
    void TearDown() override {
        // The world holds a plain pointer to the sound system, and audio, declared after t, is
        // destroyed first. It has to be taken out of the world before that.
        t.world().remove_system(audio.get());
        Music_Manager::MusicExist = false;
    }
    Music_Manager& scene(Type type, const char* prefab = "") {
        eng::Object& camera = t.world().create_object("Main Camera");
        camera.set_tag("MainCamera");
        auto* mm = camera.add_component<Music_Manager>();
        mm->SceneType = type;
        mm->MS_Prefab.name = prefab;
        mm->Audio_ON.name = "ui_icon_sound";
        mm->Audio_OFF.name = "ui_icon_sound_off";
        mm->Image_Button = t.world().create_object("Icon").add_component<eng::Image>();
        return *mm;
    }
    // A player with short clips for lists, so the clips end within a test.
    Music_System& player(std::vector<std::string> menu, std::vector<std::string> gameplay) {
        eng::Object& o = t.world().create_object("Music_Player");
        o.add_component<eng::AudioSource>();
        auto* ms = o.add_component<Music_System>();
        for (auto& n : menu) ms->MusicsMenu.push_back({n});
        for (auto& n : gameplay) ms->MusicsGameplay.push_back({n});
        return *ms;
    }
    // The name of the clip now playing, or "-" if there is no source or it is silent, so one
    // string comparison covers both questions.
    std::string playing(Music_System& ms) {
        eng::AudioSource* s = ms.AS.get();
        return s && s->is_playing() ? s->clip.name : "-";
    }

    kit::TestWorld t;
    std::unique_ptr<eng::AudioSystem> audio;
};

TEST_F(MusicTest, FreshInstallStartsWithSoundOn) {
    Music_Manager& mm = scene(Type::Menu);
    t.frames(1);
    EXPECT_TRUE(mm.Audio_Enabled);
    EXPECT_EQ(audio->global_volume(), 1.0f);
    EXPECT_EQ(mm.Image_Button->sprite.name, "ui_icon_sound");
}

TEST_F(MusicTest, SwitchMutesEverythingAndIsRememberedByTheNextScene) {
    Music_Manager& mm = scene(Type::Gameplay);
    t.frames(1);
    mm.Switch_Audio_Status();
    EXPECT_EQ(audio->global_volume(), 0.0f);
    EXPECT_EQ(mm.Image_Button->sprite.name, "ui_icon_sound_off");
    // The default of -1 tells a missing setting apart from a stored 0.
    EXPECT_EQ(t.saved_int("Audio_Status", -1), 0);
    // The next scene's switch reads the stored choice.
    Music_Manager& next = scene(Type::Menu);
    // Turned up by hand, so the 0 expected below can come only from the next scene applying the
    // stored choice.
    audio->set_global_volume(1.0f);
    t.frames(1);
    EXPECT_FALSE(next.Audio_Enabled);
    EXPECT_EQ(audio->global_volume(), 0.0f);
    EXPECT_EQ(next.Image_Button->sprite.name, "ui_icon_sound_off");
    next.Switch_Audio_Status();
    EXPECT_EQ(audio->global_volume(), 1.0f);
    EXPECT_EQ(t.saved_int("Audio_Status", -1), 1);
}

// Both managers name the same template, yet one player must result: MusicExist tells the second
// that a player is already there.
TEST_F(MusicTest, OnePlayerPerRunFromTheTemplate) {
    scene(Type::Menu, "Music_Player");
    scene(Type::Menu, "Music_Player");
    t.frames(2);
    EXPECT_EQ(t.world().find_all_components<Music_System>().size(), 1u);
    EXPECT_TRUE(Music_Manager::MusicExist);
}

TEST_F(MusicTest, AListPlaysOnClipAfterClipAndWraps) {
    scene(Type::Menu);
    Music_System& ms = player({"ball_hit", "button_click", "ball_in_hole"}, {"applause"});
    std::vector<std::string> heard;
    for (int f = 0; f < 60 * 8 && heard.size() < 5; ++f) {
        t.frames(1);
        std::string now = playing(ms);
        if (now != "-" && (heard.empty() || heard.back() != now)) heard.push_back(now);
    }
    // The start-up check has nothing to switch; the per-frame rule starts at the second clip.
    EXPECT_EQ(heard, (std::vector<std::string>{"button_click", "ball_in_hole", "ball_hit",
                                               "button_click", "ball_in_hole"}));
}

TEST_F(MusicTest, EnteringASceneOfTheOtherKindRestartsThatList) {
    Music_Manager& menu = scene(Type::Menu);
    Music_System& ms = player({"ball_hit", "button_click"}, {"applause", "ball_fall"});
    t.frames(3);
    // Set to 1 beforehand, so finding 0 after the switch shows that the list was restarted and not
    // just left at its initial position.
    ms.Current_Gameplay = 1;
    menu.SceneType = Type::Gameplay;  // as if the course scene had loaded
    ms.Check_Music_Type_And_Respond();
    EXPECT_EQ(ms.currentlyPlaying, Type::Gameplay);
    EXPECT_EQ(ms.Current_Gameplay, 0);
    EXPECT_EQ(playing(ms), "applause");
    // With the kind unchanged, a call that moved along the list would report ball_fall here.
    ms.Check_Music_Type_And_Respond();  // same kind again: the clip plays on
    EXPECT_EQ(playing(ms), "applause");
}

TEST_F(MusicTest, AClipEndingWhileMutedIsNotReplayedAndTheNextStartsWhenSoundReturns) {
    Music_Manager& mm = scene(Type::Menu);
    Music_System& ms = player({"ball_hit", "button_click", "ball_in_hole"}, {"applause"});
    t.frames(2);
    ASSERT_EQ(playing(ms), "button_click");
    mm.Switch_Audio_Status();  // off
    // Three seconds outlast the clip that was playing. The index must stay at 1 while muted, so
    // that turning the sound on moves to index 2, ball_in_hole, and does not replay or skip a
    // clip.
    t.simulate(3.0f);
    EXPECT_EQ(playing(ms), "-");
    EXPECT_EQ(ms.Current_Menu, 1);
    mm.Switch_Audio_Status();  // on
    t.frames(1);
    EXPECT_EQ(playing(ms), "ball_in_hole");
}

TEST_F(MusicTest, AudioManagerPlaysItsOwnSourceOnlyWithSoundOn) {
    eng::Object& o = t.world().create_object("Switch");
    auto* source = o.add_component<eng::AudioSource>();
    source->clip.name = "applause";
    auto* am = o.add_component<Audio_Manager>();
    // Stored before the first frame, so the component starts up with sound off and its source
    // stays silent until the switch is used.
    t.settings().set_int("Audio_Status", 0);
    t.frames(1);
    EXPECT_FALSE(source->is_playing());
    am->Switch_Audio_Status();
    EXPECT_TRUE(source->is_playing());
    EXPECT_EQ(audio->global_volume(), 1.0f);
}

// Each list, as it is shipped in the music player's template: at least three tracks of one to two
// minutes, none in both lists or twice in one, all streamed as they play.
TEST_F(MusicTest, TheShippedPlayerHoldsThreeLongTracksInEachList) {
    scene(Type::Menu, "Music_Player");
    t.frames(2);
    auto players = t.world().find_all_components<Music_System>();
    ASSERT_EQ(players.size(), 1u);
    Music_System& ms = *players[0];
    EXPECT_GE(ms.MusicsMenu.size(), 3u);
    EXPECT_GE(ms.MusicsGameplay.size(), 3u);
    std::set<std::string> names;
    for (const auto* list : {&ms.MusicsMenu, &ms.MusicsGameplay})
        for (const eng::ResourceRef& clip : *list) {
            SCOPED_TRACE(clip.name);
            EXPECT_TRUE(names.insert(clip.name).second) << "listed twice";
            eng::AudioSource& source = *ms.AS.get();
            source.clip = clip;
            source.play();
            const auto& loaded = source.loaded_clip();
            ASSERT_TRUE(loaded);
            EXPECT_TRUE(loaded->streamed());
            EXPECT_GE(loaded->length(), 60.0);
            EXPECT_LE(loaded->length(), 120.0);
        }
}

// Both lists play through three streamed clips and wrap to the first, each clip to its end: the
// menu list from its second clip (the start-up rule), the gameplay list, switched to, from its
// first.
struct ListCase {
    const char* name;
    Type type;
};
void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.name;
}

class MusicPlaylistTest : public MusicTest, public ::testing::WithParamInterface<ListCase> {
protected:
    static constexpr double kClipSeconds = eng::ClipLibrary::kStreamLongerThan + 1.0;
    static constexpr int kRate = 44100;  // the sound system's: a clip at another rate is decoded
    // Three short tones, long enough to be streamed as the music is.
    std::vector<std::string> write_clips(const std::string& prefix) {
        std::vector<std::string> names;
        for (int k = 0; k < 3; ++k) {
            std::vector<float> tone(static_cast<size_t>(kClipSeconds * kRate));
            for (size_t i = 0; i < tone.size(); ++i)
                tone[i] = 0.2f * static_cast<float>(std::sin(0.05 * (k + 1) * double(i)));
            names.push_back(prefix + std::to_string(k));
            eng::write_ogg(dir.path() / (names.back() + ".ogg"), tone, 1, kRate);
        }
        return names;
    }
    kit::TempDir dir{"mg-playlist"};
};

TEST_P(MusicPlaylistTest, PlaysThreeClipsThroughAndWraps) {
    const auto menu = write_clips("menu_clip_"), gameplay = write_clips("gameplay_clip_");
    t.world().resources().add_root(dir.path());
    scene(GetParam().type);
    Music_System& ms = player(menu, gameplay);
    struct Heard {
        std::string clip;
        int frame;
    };
    std::vector<Heard> heard;
    const int frames = static_cast<int>(4.5 * kClipSeconds / kit::kFrame);
    for (int f = 0; f < frames; ++f) {
        t.frames(1);
        const std::string now = playing(ms);
        if (now == "-" || (!heard.empty() && heard.back().clip == now)) continue;
        heard.push_back({now, f});
        ASSERT_TRUE(ms.AS.get()->loaded_clip()->streamed()) << now;
    }
    std::vector<std::string> order;
    for (const Heard& h : heard) order.push_back(h.clip);
    const auto& list = GetParam().type == Type::Menu ? menu : gameplay;
    const int first = GetParam().type == Type::Menu ? 1 : 0;
    std::vector<std::string> expected;
    for (int k = 0; k < 5; ++k) expected.push_back(list[(first + k) % 3]);
    ASSERT_EQ(order, expected);
    // Each clip plays to its end and the next starts on the following frame: no clip cut short,
    // no frame of silence more.
    const auto clip_frames = static_cast<int>(std::lround(kClipSeconds / kit::kFrame));
    for (size_t i = 1; i < heard.size(); ++i) {
        EXPECT_GE(heard[i].frame - heard[i - 1].frame, clip_frames) << heard[i].clip;
        EXPECT_LE(heard[i].frame - heard[i - 1].frame, clip_frames + 1) << heard[i].clip;
    }
}

// A track whose file went after it was loaded ends where it would have begun, with one error
// line, and the list goes on to the next track as at a track's end.
TEST_P(MusicPlaylistTest, ATrackWhoseFileWentIsSkippedWithOneErrorLine) {
    // A mixer to play into, as with a device: only a playing opens the file.
    t.world().remove_system(audio.get());
    eng::AudioSystemDef def;
    def.output = eng::AudioOutput::Manual;
    audio = std::make_unique<eng::AudioSystem>(t.log(), def);
    t.world().add_system(audio.get());
    const auto menu = write_clips("menu_clip_"), gameplay = write_clips("gameplay_clip_");
    t.world().resources().add_root(dir.path());
    const auto& list = GetParam().type == Type::Menu ? menu : gameplay;
    for (const auto& name : list) ASSERT_TRUE(audio->clip(t.world(), name));
    const int first = GetParam().type == Type::Menu ? 1 : 0;
    const std::string gone = list[(first + 1) % 3];
    std::filesystem::remove(dir.path() / (gone + ".ogg"));
    scene(GetParam().type);
    Music_System& ms = player(menu, gameplay);
    std::vector<std::string> order;
    const int frames = static_cast<int>(3.5 * kClipSeconds / kit::kFrame);
    for (int f = 0; f < frames; ++f) {
        t.frames(1);
        const std::string now = playing(ms);
        if (now != "-" && (order.empty() || order.back() != now)) order.push_back(now);
    }
    const std::vector<std::string> expected = {list[first], list[(first + 2) % 3], list[first],
                                               list[(first + 2) % 3]};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(t.lines_with(gone + ".ogg: cannot be read").size(), 1u);
    EXPECT_EQ(t.log().error_count(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Lists, MusicPlaylistTest,
                         ::testing::Values(ListCase{"Menu", Type::Menu},
                                           ListCase{"Gameplay", Type::Gameplay}),
                         [](const auto& info) { return kit::test_name(info.param.name); });

}  // namespace
