/*
 * Checks how web addresses are handed to an external opener program. The fixture writes a small
 * shell script as the opener, so real processes are started and what they received is read back
 * from files. open_url reports through its result and the log whether an opener started; how it
 * ended is known after reap_openers, so tests call that before reading recorded arguments or an
 * exit status. The last test covers the choice of opener from the environment.
 */
#include "engine/system/system_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace {

namespace fs = std::filesystem;

// A fake desktop opener: a script that writes each argument it gets on a line of its own, in
// brackets, to a file in a scratch folder.
class OpenUrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("mg_open_url_" + std::to_string(rd()));
        fs::create_directories(dir_);
        opener_ = dir_ / "opener.sh";
        // The unnamed stream closes at the end of the statement; Linux refuses to execute a file
        // that is still open for writing.
        std::ofstream(opener_) << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\" >> '"
                               << (dir_ / "argv.txt").string() << "'; done\n";
        // A newly created file has no execute bit, and the script is started directly.
        fs::permissions(opener_, fs::perms::owner_all);
        log_.set_echo(false);
        services_.set_url_opener(opener_.string());
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The openers run as separate processes, so they are waited for before the file is read. If
    // none ran, the file does not exist and the result is empty.
    std::vector<std::string> recorded() {
        services_.reap_openers(true);
        std::vector<std::string> out;
        std::ifstream in(dir_ / "argv.txt");
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }

    fs::path dir_, opener_;
    eng::Log log_;
    // Declared after log_, which it is built from, so it is also destroyed first.
    eng::SystemServices services_{log_};
};

TEST_F(OpenUrlTest, RefusesAnythingButAWebAddressAndSaysWhy) {
    struct Case {
        std::string address, reason;
    } cases[] = {
        {"file:///etc/passwd", "only http:// and https:// addresses are opened"},
        {"javascript:alert(1)", "only http:// and https:// addresses are opened"},
        {"ftp://example.com/", "only http:// and https:// addresses are opened"},
        {"", "only http:// and https:// addresses are opened"},
        {"-https://example.com", "only http:// and https:// addresses are opened"},
        {"http://", "the address has no host"},
        {"https:///etc/passwd", "the address has no host"},
        {"https://example.com/a b", "the address contains a space or control character"},
        {"https://example.com/\nerror: forged",
         "the address contains a space or control character"},
    };
    // Keep the address with the newline last: the check after the loop reads the log line that it
    // leaves behind.
    for (const auto& c : cases) {
        log_.clear_history();
        EXPECT_FALSE(services_.open_url(c.address)) << c.address;
        ASSERT_EQ(log_.lines().size(), 1u) << c.address;
        const std::string& line = log_.lines()[0];
        EXPECT_EQ(line.rfind("warning: open_url refused '", 0), 0u) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    }
    // The forged line stayed inside the one warning, escaped.
    EXPECT_NE(log_.lines()[0].find("\\x0aerror: forged"), std::string::npos);
    EXPECT_TRUE(recorded().empty());
}

// No shell stands between us and the opener: whatever the address holds arrives as one argument,
// and nothing in it runs.
TEST_F(OpenUrlTest, PassesTheAddressAsOneArgumentUntouched) {
    const std::string pwned = (dir_ / "pwned").string();
    // The upper-case scheme must be accepted and passed on as typed. The last address would create
    // the pwned file if a shell expanded it; ${IFS} takes the place of a space, which open_url
    // refuses.
    const std::string addresses[] = {
        "https://play.example.com/store/apps/dev?id=123&hl=en",
        "HTTP://Example.com/Path",
        "https://e.com/?q=$(touch${IFS}" + pwned + ");touch${IFS}" + pwned + "|`touch${IFS}" +
            pwned + "`&x='\"*",
    };
    for (const auto& a : addresses) EXPECT_TRUE(services_.open_url(a)) << a;
    // The openers run side by side, so their lines may come in any order.
    std::vector<std::string> expected, got = recorded();
    // One bracketed line per address also shows that nothing was split, since each argument gets a
    // line of its own.
    for (const auto& a : addresses) expected.push_back("[" + a + "]");
    std::sort(expected.begin(), expected.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected);
    EXPECT_FALSE(fs::exists(pwned));
    EXPECT_TRUE(log_.lines().empty());
    EXPECT_EQ(services_.running_openers(), 0u);
}

TEST_F(OpenUrlTest, AMissingOrFailingOpenerIsReported) {
    services_.set_url_opener((dir_ / "no_such_opener").string());
    EXPECT_FALSE(services_.open_url("https://example.com"));
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_NE(log_.lines()[0].find("could not start"), std::string::npos) << log_.lines()[0];

    log_.clear_history();
    fs::path failing = dir_ / "failing.sh";
    std::ofstream(failing) << "#!/bin/sh\nexit 3\n";
    fs::permissions(failing, fs::perms::owner_all);
    services_.set_url_opener(failing.string());
    // True because the script did start; its exit status of 3 is logged when it is reaped.
    EXPECT_TRUE(services_.open_url("https://example.com"));
    services_.reap_openers(true);
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_NE(log_.lines()[0].find("failed (exit status 3)"), std::string::npos) << log_.lines()[0];
}

// Whatever stops the opener from starting is reported then and there, never as started.
TEST_F(OpenUrlTest, AnOpenerThatCannotStartIsNeverReportedAsStarted) {
    const fs::path not_executable = dir_ / "plain.txt";
    std::ofstream(not_executable) << "#!/bin/sh\nexit 0\n";
    // Without any execute bit even a superuser gets a permission error, so the case holds whoever
    // runs the test.
    fs::permissions(not_executable, fs::perms::owner_read | fs::perms::owner_write);
    struct Case {
        std::string opener, reason;
    } cases[] = {
        {(dir_ / "no_such_opener").string(), "No such file or directory"},
        {"mg-no-such-opener-anywhere-on-the-path", "No such file or directory"},
        {not_executable.string(), "Permission denied"},
        {dir_.string(), "Permission denied"},  // a folder
    };
    for (const auto& c : cases) {
        log_.clear_history();
        services_.set_url_opener(c.opener);
        EXPECT_FALSE(services_.open_url("https://example.com")) << c.opener;
        EXPECT_EQ(services_.running_openers(), 0u) << c.opener;
        ASSERT_EQ(log_.lines().size(), 1u) << c.opener;
        EXPECT_NE(log_.lines()[0].find("could not start '" + c.opener + "': " + c.reason),
                  std::string::npos)
            << log_.lines()[0];
    }
}

// A name without a slash is looked up in PATH, and the opener inherits none of our files.
TEST_F(OpenUrlTest, ANameIsFoundInThePathAndInheritsNoFiles) {
    const fs::path bin = dir_ / "bin";
    fs::create_directories(bin);
    const fs::path out = dir_ / "fds.txt";
    std::ofstream(bin / "mg-test-opener")
        << "#!/bin/sh\nfor f in /proc/$$/fd/*; do readlink \"$f\"; done > '" << out.string()
        << "'\nexit 0\n";
    fs::permissions(bin / "mg-test-opener", fs::perms::owner_all);
    const char* old_path = std::getenv("PATH");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = old_path ? old_path : "";
    // The search has to pass a directory that does not exist to reach bin. The old path stays at
    // the end because the script needs readlink from it.
    const std::string path = (dir_ / "missing").string() + ":" + bin.string() + ":" + saved;
    ::setenv("PATH", path.c_str(), 1);
    std::ofstream held(dir_ / "held_open.txt");  // an open file of ours
    services_.set_url_opener("mg-test-opener");
    // The result is kept and checked later, so that a failed assertion cannot leave the changed
    // PATH to other tests.
    const bool started = services_.open_url("https://example.com");
    ::setenv("PATH", saved.c_str(), 1);
    ASSERT_TRUE(started);
    services_.reap_openers(true);
    EXPECT_TRUE(log_.lines().empty());
    std::ifstream in(out);
    std::vector<std::string> files;
    for (std::string file; std::getline(in, file);) files.push_back(file);
    // An empty list would pass the loop below without checking anything.
    EXPECT_FALSE(files.empty());  // the opener ran and listed its files
    for (const std::string& file : files)
        EXPECT_EQ(file.find("held_open.txt"), std::string::npos) << file;
}

TEST(SystemServicesOpener, ComesFromTheEnvironmentWhenSet) {
    eng::Log log;
    ::setenv("MG_URL_OPENER", "/opt/fake/opener", 1);
    EXPECT_EQ(eng::SystemServices(log).url_opener(), "/opt/fake/opener");
    ::setenv("MG_URL_OPENER", "", 1);
    // An empty value counts as unset and gives the same default.
    EXPECT_EQ(eng::SystemServices(log).url_opener(), "xdg-open");
    ::unsetenv("MG_URL_OPENER");
    EXPECT_EQ(eng::SystemServices(log).url_opener(), "xdg-open");
}

}  // namespace
