// Each of the kit's curved, open and raised pieces, assembled by the editor between the start
// and the end piece into a course of its own, is played to the hole by the course bot: the
// assembler places it, its turf carries the ball, its walls keep it and its way can be followed.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/editor/editor_run.h"
#include "tests/gameplay/course_bot.h"
#include "tests/kit/emulation.h"

namespace {

constexpr const char* kKitCourse = MG_ASSETS_DIR "/scenes/course.json";
constexpr int kKitLevel = 38;  // the script makes the course this level

std::string script(const std::string& piece, const std::string& end) {
    return "new Kit\n"
           "add Kit Track_List\n"
           "field Kit Track_List.Start_Obj \"Track_Start\"\n"
           "field Kit Track_List.Track_Objs [\"" +
           piece +
           "\"]\n"
           "field Kit Track_List.End_Objss [\"" +
           end +
           "\"]\n"
           "field Kit Track_List.EmptyObject \"Track_Root\"\n"
           "new Assembler\n"
           "add Assembler Construct_Track\n"
           "field Assembler Construct_Track.TL \"Kit\"\n"
           "field Assembler Construct_Track.Max_Objs 3\n"
           "frames 2\n"
           "expect Construct_Track.Current_Track_Number 3\n"
           "new Cam_Path Cam_Path\n"
           "add Track__0 Create_Camera_Path\n"
           "frames 1\n"
           "remove Cam_Path\n"
           "add Track__0 Assign_Fall_Detector\n"
           "field Track__0 Assign_Fall_Detector.Prefab_FD \"Fall_Detector\"\n"
           "frames 1\n"
           "field \"Track Enabler\" Enable_Track.Tracks[37] \"Track__0\"\n"
           "remove Kit\n"
           "remove Assembler\n";
}

struct Case {
    const char* piece;
    const char* end;
};

// Test names list the parameter: its pieces, not its bytes, which change with every build.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.piece << " then " << c.end;
}

class KitPiece : public testing::TestWithParam<Case> {};

TEST_P(KitPiece, AssembledBetweenTeeAndHoleTheBotHolesOut) {
    // A right-hand piece is its left-hand twin mirrored by the same generator: under the
    // emulator the left ones stand for both (natively and under the sanitizers all are played).
    if (kit::emulated() && std::string(GetParam().piece).find("_Right") != std::string::npos)
        GTEST_SKIP() << "emulated: the left-hand twin is played here";
    EditorFolder folder;
    const auto edit = folder.write("edit.txt", script(GetParam().piece, GetParam().end));
    const auto out = folder.dir / "course.json";
    EditorRun run = folder.run(std::string("'") + kKitCourse + "' --script '" + edit.string() +
                               "' --seed 1 --out '" + out.string() + "'");
    ASSERT_EQ(run.code, 0) << run.output;

    course_bot::Bot bot(out, kKitLevel, course_bot::kNodeHeight);
    ASSERT_TRUE(bot.course.ok);
    const int shots = bot.play();
    EXPECT_GT(shots, 0) << GetParam().piece << " was not played to the hole within the allowance";
    std::printf("%s: %d shots\n", GetParam().piece, shots);
}

INSTANTIATE_TEST_SUITE_P(
    NewPieces, KitPiece,
    testing::Values(Case{"Track_Open_Green", "Track_End"}, Case{"Track_Fork_Left", "Track_End"},
                    Case{"Track_Fork_Right", "Track_End"}, Case{"Track_Arc_Left_45", "Track_End"},
                    Case{"Track_Arc_Right_45", "Track_End"}, Case{"Track_Arc_Left_90", "Track_End"},
                    Case{"Track_Arc_Right_90", "Track_End"},
                    Case{"Track_Arc_Left_180", "Track_End"},
                    Case{"Track_Arc_Right_180", "Track_End"},
                    Case{"Track_U_Turn_Left", "Track_End"}, Case{"Track_U_Turn_Right", "Track_End"},
                    Case{"Track_Plateau", "Track_End"}, Case{"Track_Hill_Green", "Track_End"},
                    Case{"Track_Bowl", "Track_End"}, Case{"Track_Island", "Track_End"},
                    Case{"Track_Tunnel", "Track_End"}, Case{"Track_Straight", "Track_End_Island"}),
    [](const testing::TestParamInfo<Case>& info) {
        return std::string(info.param.piece).substr(6) + "_" +
               std::string(info.param.end).substr(6);
    });

}  // namespace
