/*
 * Checks which address a link resolves to and what opening it does. A value in links.json in the
 * data folder replaces the built-in address of the same name; opening then hands the address to
 * the opener or refuses it, and an opener that cannot run leads to a Link_Message note in the
 * world. The tests write the file before the first lookup and judge by the returned address, the
 * log, the list of opened addresses and the notes found.
 */
#include "game_core/external_links.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/system/web_address.h"
#include "game_core/link_message.h"
#include "tests/menus/menus_test_world.h"

namespace {

// Replaces the whole file. The temporary stream closes at the end of the statement, so the next
// lookup reads complete text.
void write_links(MenusTestWorld& t, const std::string& text) {
    std::ofstream(t.dir().path() / external_links::kFileName) << text;
}

TEST(ExternalLinks, BuiltInAddressesAreWebAddressesTheOpenerTakes) {
    // An empty string means no problem was found.
    for (const external_links::Link& link : external_links::kAll)
        EXPECT_EQ(eng::web_address_problem(link.default_address), "") << link.name;
}

TEST(ExternalLinks, TheDataFolderFileOverridesSomeAndLeavesTheRest) {
    MenusTestWorld t;
    write_links(t, R"({"format": "minigolf-links", "version": 1,
                      "values": {"Facebook": "https://www.facebook.com/another.page"}})");
    EXPECT_EQ(external_links::address(t.world(), external_links::Facebook),
              "https://www.facebook.com/another.page");
    EXPECT_EQ(external_links::address(t.world(), external_links::Youtube),
              external_links::Youtube.default_address);
    // Leaving links out of the file is normal and must not warn.
    EXPECT_EQ(t.log().warning_count(), 0u);
}

TEST(ExternalLinks, AMisspelledNameIsPointedOut) {
    MenusTestWorld t;
    write_links(
        t,
        R"({"format": "minigolf-links", "version": 1, "values": {"Facebok": "https://a.example"}})");
    // This lookup has to come before the log check: the file was written after the world was made,
    // so its names cannot have been checked earlier.
    EXPECT_EQ(external_links::address(t.world(), external_links::Facebook),
              external_links::Facebook.default_address);
    EXPECT_TRUE(t.logged(
        "warning: " + (t.dir().path() / "links.json").string() +
        ": \"Facebok\" is not a link the game opens (More_Games, Facebook, Twitter, Youtube)"));
}

// The file is outside input: whatever it holds reaches the opener only as an http(s) address.
TEST(ExternalLinks, AnAddressThatIsNotAWebPageIsRefused) {
    MenusTestWorld t;
    write_links(t, R"({"format": "minigolf-links", "version": 1,
                      "values": {"More_Games": "file:///etc/passwd", "Twitter": "https://x.example/a;b$(reboot)&c"}})");
    EXPECT_FALSE(external_links::open(t.world(), external_links::More_Games));
    EXPECT_TRUE(external_links::open(t.world(), external_links::Twitter));
    // The refused file address is absent, and the shell characters in the other one arrive
    // unchanged.
    EXPECT_EQ(t.opened(), std::vector<std::string>{"https://x.example/a;b$(reboot)&c"})
        << "one argument, no shell";
}

// A note on screen says which page could not be opened; a page that opens leaves none.
TEST(ExternalLinks, APageThatCannotBeOpenedIsNamedOnScreenForAWhile) {
    MenusTestWorld t;
    EXPECT_TRUE(external_links::open(t.world(), external_links::Facebook));
    // Gives a note the chance to appear, so that finding none means something.
    t.frames(1);
    EXPECT_EQ(t.world().find("Link_Message"), nullptr);

    // A path in the test's own folder where nothing was created, so starting it has to fail.
    t.services.set_url_opener((t.dir().path() / "no-such-opener").string());
    EXPECT_FALSE(external_links::open(t.world(), external_links::Youtube));
    EXPECT_FALSE(external_links::open(t.world(), external_links::Twitter));  // renews the one note
    t.frames(1);
    auto notes = t.world().find_all_components<Link_Message>();
    // Two failures share one note, which shows the later address.
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0]->Label->text,
              std::string("Could not open ") + external_links::Twitter.default_address);
    // The note's lifetime counted at 60 frames a second, plus 5 frames of slack for rounding.
    t.frames(int(notes[0]->Seconds * 60.0f) + 5);
    EXPECT_EQ(t.world().find("Link_Message"), nullptr);
}

TEST(ExternalLinks, ALongAddressIsCutOnTheNote) {
    // 20 + 200 = 220 characters, or 235 with the 15 of "Could not open " in front, so text under
    // 80 must have been cut.
    std::string address = "https://example.com/" + std::string(200, 'a');
    std::string text = Link_Message::text_for(address);
    // rfind from position 0 can match only at the start, which makes this a prefix check.
    EXPECT_EQ(text.rfind("Could not open https://example.com/aaa", 0), 0u);
    EXPECT_LT(text.size(), 80u);
    EXPECT_EQ(text.substr(text.size() - 3), "...");
}

}  // namespace
