#include <gtest/gtest.h>

#include "engine/automation/script.h"

using eng::parse_script;
using eng::Script;

TEST(ScriptParse, ReadsCommandsSkippingCommentsAndBlankLines) {
    Script s;
    std::string error;
    ASSERT_TRUE(parse_script("# start\n\nwait 1.5\r\n  click Shoot_Button\nwait-until \"Ad is ready\" 4\n",
                             "a.txt", s, error))
        << error;
    ASSERT_EQ(s.commands.size(), 3u);
    EXPECT_EQ(s.commands[0].verb, "wait");
    EXPECT_EQ(s.commands[0].line, 3);
    EXPECT_EQ(s.commands[1].args, std::vector<std::string>{"Shoot_Button"});
    EXPECT_EQ(s.commands[1].line, 4);
    EXPECT_EQ(s.commands[2].args, (std::vector<std::string>{"Ad is ready", "4"}));
}

struct BadLine {
    const char* text;
    const char* message;
};

class ScriptParseErrors : public ::testing::TestWithParam<BadLine> {};

// Each malformed line is reported with the file, the line number (the third line here) and why.
TEST_P(ScriptParseErrors, NameFileLineAndProblem) {
    Script s;
    std::string error;
    std::string text = std::string("wait 1\n# ok\n") + GetParam().text + "\nquit\n";
    EXPECT_FALSE(parse_script(text, "qa.txt", s, error));
    EXPECT_EQ(error, std::string("qa.txt:3: ") + GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptParseErrors,
    ::testing::Values(BadLine{"jump 3", "unknown command 'jump'"},
                      BadLine{"wait", "wrong number of arguments for 'wait'"},
                      BadLine{"wait soon", "wait needs seconds >= 0"},
                      BadLine{"wait -1", "wait needs seconds >= 0"},
                      BadLine{"frames 2.5", "frames needs a count >= 0"},
                      BadLine{"frames 99999999999", "frames needs a count >= 0"},
                      BadLine{"touches -2", "touches needs a count >= 0"},
                      BadLine{"drag Handle left 3", "drag needs NAME X Y"},
                      BadLine{"set Coins long 3", "set needs KEY int|float VALUE"},
                      BadLine{"set Coins int 3.5", "set: '3.5' is not an integer"},
                      BadLine{"call UI_Manager", "call needs TYPE.OPERATION"},
                      BadLine{"print Shots", "print needs TYPE.FIELD, settings KEY or object NAME"},
                      BadLine{"print thing Shots", "print needs TYPE.FIELD, settings KEY or object NAME"},
                      BadLine{"expect-log \"Ad is", "unterminated quote"},
                      BadLine{"release now", "wrong number of arguments for 'release'"}));
