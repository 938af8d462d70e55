/*
 * Checks how parse_script turns script text into commands, and how it words its refusals. Accepted
 * scripts are read back through the verb, arguments and line number of their commands. Refused
 * ones come from a table of bad lines, each set into the same small script so that one test body
 * can compare the complete error text. A last table holds values at or near the limits that the
 * refusals quote, so the two tables pin each range from both sides and should change together.
 */
#include <gtest/gtest.h>

#include "engine/automation/script.h"
#include "tests/kit/param_name.h"

using eng::parse_script;
using eng::Script;

// Comments may hold any bytes; names in UTF-8 pass, four-byte forms included.
TEST(ScriptParse, AcceptsUtf8NamesAndAnyBytesInComments) {
    Script s;
    std::string error;
    // 0xFF and 0xFE can occur nowhere in valid UTF-8, so the first line passes only if comments
    // are exempt from the encoding check.
    ASSERT_TRUE(parse_script("# \xFF\xFE\nprint object Caf\xC3\xA9\nclick \xF0\x9F\x8F\x8C\n",
                             "a.txt", s, error))
        << error;
    ASSERT_EQ(s.commands.size(), 2u);
    // The verb is kept apart from the arguments: "object" is args[0] and the name is args[1].
    EXPECT_EQ(s.commands[0].args[1], "Caf\xC3\xA9");
}

TEST(ScriptParse, ReadsCommandsSkippingCommentsAndBlankLines) {
    Script s;
    std::string error;
    ASSERT_TRUE(
        parse_script("# start\n\nwait 1.5\r\n  click Shoot_Button\nwait-until \"Ad is ready\" 4\n",
                     "a.txt", s, error))
        << error;
    ASSERT_EQ(s.commands.size(), 3u);
    EXPECT_EQ(s.commands[0].verb, "wait");
    EXPECT_EQ(s.commands[0].line, 3);
    EXPECT_EQ(s.commands[1].args, std::vector<std::string>{"Shoot_Button"});
    EXPECT_EQ(s.commands[1].line, 4);
    // Quotes group words into one argument and are dropped themselves, while the time-out stays as
    // text. Without the grouping there would be five arguments here.
    EXPECT_EQ(s.commands[2].args, (std::vector<std::string>{"Ad is ready", "4"}));
}

// One refused line and the reason expected for it, without the file and line prefix, which the
// test adds.
struct BadLine {
    const char* text;
    const char* message;
};

std::string case_name(const BadLine& c) {
    return c.text;
}
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadLine.
// Without it, a failure would print the struct's raw bytes, which are only two pointers.
void PrintTo(const BadLine& c, std::ostream* os) {
    *os << case_name(c);
}

class ScriptParseErrors : public ::testing::TestWithParam<BadLine> {};

// Each malformed line is reported with the file, the line number (the third line here) and why.
TEST_P(ScriptParseErrors, NameFileLineAndProblem) {
    Script s;
    std::string error;
    // The valid lines around the bad one show that the error belongs to it alone: "jump 3" must
    // give "qa.txt:3: unknown command 'jump'".
    std::string text = std::string("wait 1\n# ok\n") + GetParam().text + "\nquit\n";
    EXPECT_FALSE(parse_script(text, "qa.txt", s, error));
    EXPECT_EQ(error, std::string("qa.txt:3: ") + GetParam().message);
}

// Columns count bytes from 1: in "click Ob\xFBject" the command and space take 1 to 6, "Ob" takes
// 7 and 8, so the stray byte is at 9. A cut or invalid sequence is reported at its first byte.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptParseErrors,
    ::testing::Values(
        BadLine{"jump 3", "unknown command 'jump'"},
        BadLine{"wait", "wrong number of arguments for 'wait'"},
        BadLine{"wait soon", "wait needs seconds from 0 to 86400"},
        BadLine{"wait -1", "wait needs seconds from 0 to 86400"},
        BadLine{"wait inf", "wait needs seconds from 0 to 86400"},
        BadLine{"wait nan", "wait needs seconds from 0 to 86400"},
        BadLine{"wait 1e300", "wait needs seconds from 0 to 86400"},
        BadLine{"wait 1e400", "wait needs seconds from 0 to 86400"},
        BadLine{"wait 86400.5", "wait needs seconds from 0 to 86400"},
        BadLine{"wait-until Ready 1e400", "wait-until needs a time-out in seconds from 0 to 86400"},
        BadLine{"wait-until Ready -2", "wait-until needs a time-out in seconds from 0 to 86400"},
        BadLine{"wait-until Ready inf", "wait-until needs a time-out in seconds from 0 to 86400"},
        BadLine{"frames 2.5", "frames needs a count >= 0"},
        BadLine{"frames 99999999999", "frames needs a count >= 0"},
        BadLine{"touches -2", "touches needs a count from 0 to 10"},
        BadLine{"touches 11", "touches needs a count from 0 to 10"},
        BadLine{"drag Handle left 3",
                "drag needs NAME X Y, X and Y in pixels from -100000 to 100000"},
        BadLine{"drag Handle 1e39 0",
                "drag needs NAME X Y, X and Y in pixels from -100000 to 100000"},
        BadLine{"drag Handle 0 nan",
                "drag needs NAME X Y, X and Y in pixels from -100000 to 100000"},
        BadLine{"set Coins long 3", "set needs KEY int|float VALUE"},
        BadLine{"set Coins int 3.5", "set: '3.5' is not an integer from -2147483648 to 2147483647"},
        BadLine{"set Coins int 2147483648",
                "set: '2147483648' is not an integer from -2147483648 to 2147483647"},
        BadLine{"set k float 1e39",
                "set: '1e39' is not a float (0, or 1.2e-38 to 3.4e38 either side of it)"},
        BadLine{"set k float 1e-310",
                "set: '1e-310' is not a float (0, or 1.2e-38 to 3.4e38 either side of "
                "it)"},
        BadLine{"set k float -1e-40",
                "set: '-1e-40' is not a float (0, or 1.2e-38 to 3.4e38 either side of "
                "it)"},
        BadLine{"set k float nan",
                "set: 'nan' is not a float (0, or 1.2e-38 to 3.4e38 either side of it)"},
        BadLine{"call UI_Manager", "call needs TYPE.OPERATION"},
        BadLine{"print Shots", "print needs TYPE.FIELD, settings KEY or object NAME"},
        BadLine{"print thing Shots", "print needs TYPE.FIELD, settings KEY or object NAME"},
        BadLine{"expect-log \"Ad is", "unterminated quote"},
        BadLine{"release now", "wrong number of arguments for 'release'"},
        // Text that no scene, settings or log file could hold (found by fuzzing the editor,
        // whose save then threw): a stray byte, a cut sequence, an overlong form, a surrogate.
        BadLine{"click Ob\xFBject", "not valid UTF-8 text (byte 0xFB at column 9)"},
        BadLine{"print object Caf\xC3", "not valid UTF-8 text (byte 0xC3 at column 17)"},
        BadLine{"print object \xC0\xAF", "not valid UTF-8 text (byte 0xC0 at column 14)"},
        BadLine{"print object \xED\xA0\x80", "not valid UTF-8 text (byte 0xED at column 14)"},
        BadLine{"click \xF4\x90\x80\x80", "not valid UTF-8 text (byte 0xF4 at column 7)"}),
    kit::named_by<BadLine>(&case_name));

// The edges of every range, and numbers that round to nothing, are accepted.
TEST(ScriptParse, NumbersAtTheEdgesOfTheirRangesAreAccepted) {
    // A wait may be as tiny as 1e-310, though "set k float" refuses that same number. None of
    // these lines ends in a newline, so the last line of a script needs none.
    for (const char* line : {"wait 0", "wait 86400", "wait 1e-310", "wait-until Ready 0",
                             "wait-until Ready 86400", "wait-until Ready 1e-310", "touches 10",
                             "drag Handle -100000 100000", "set k float 3.4e38",
                             "set k float -1.2e-38", "set k float -0", "set k int -2147483648"}) {
        Script s;
        std::string error;
        EXPECT_TRUE(parse_script(line, "edge.txt", s, error)) << line << ": " << error;
    }
}
