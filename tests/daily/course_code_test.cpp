/*
 * Writes seeds out as course codes and reads them back through CourseCode::make() and read(). The
 * good codes come from make() itself, so the two functions are held to each other and not to a
 * fixed spelling. Reading must forgive lower case, a dash and a leading space, yet refuse another
 * kit version or a malformed text, each with its own error.
 */
#include "daily/course_code.h"

#include <gtest/gtest.h>

namespace {

TEST(CourseCode, EverySeedComesBackFromItsCode) {
    // The last seed sets all 32 bits, so eight characters must carry a full seed beside the kit
    // version.
    for (uint32_t seed : {1u, 2u, 12345u, 0x7fffffffu, 0xffffffffu}) {
        const std::string code = CourseCode::make(seed);
        ASSERT_EQ(code.size(), 8u);
        CourseCode::Read r = CourseCode::read(code);
        ASSERT_TRUE(r.ok) << code << ": " << r.error;
        EXPECT_EQ(r.seed, seed);
        EXPECT_EQ(r.kit_version, CourseCode::kKitVersion);
    }
}

TEST(CourseCode, TypedLooselyItStillReads) {
    const std::string code = CourseCode::make(987654321u);
    std::string loose;
    for (size_t i = 0; i < code.size(); ++i) {
        if (i == 4) loose += '-';
        loose += char(std::tolower(static_cast<unsigned char>(code[i])));
    }
    EXPECT_EQ(CourseCode::read(loose).seed, 987654321u);
    std::string spaced = " ";
    spaced += code;
    EXPECT_EQ(CourseCode::read(spaced).seed, 987654321u);
}

TEST(CourseCode, AnOlderKitIsRefusedByName) {
    const std::string old = CourseCode::make(4242u, CourseCode::kKitVersion + 1);
    CourseCode::Read r = CourseCode::read(old);
    EXPECT_FALSE(r.ok);
    // The error must name the version the code carries, not the current one.
    std::string named = "kit version ";
    named += std::to_string(CourseCode::kKitVersion + 1);
    EXPECT_NE(r.error.find(named), std::string::npos) << r.error;
}

TEST(CourseCode, WhatIsNoCodeIsRefused) {
    const std::string good = CourseCode::make(55555u);
    std::string typo = good;
    // An 'A' becomes 'B' and anything else becomes 'A', so the last character is sure to change.
    typo[7] = typo[7] == 'A' ? 'B' : 'A';  // one letter wrong: the check catches it
    for (const std::string& text : {std::string(""), std::string("ABC"), std::string("ABCDEFGH1"),
                                    std::string("ABCD#FGH"), std::string("UUUUUUUU"), typo}) {
        CourseCode::Read r = CourseCode::read(text);
        EXPECT_FALSE(r.ok) << "'" << text << "' was read as seed " << r.seed;
        EXPECT_NE(r.error.find("not a course code"), std::string::npos) << r.error;
    }
}

}  // namespace
