#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/settings/settings_store.h"
#include "tests/engine/settings/settings_test_files.h"

namespace {

namespace fs = std::filesystem;

// Enough keys that a save is several pages long, so a torn write would show.
constexpr int kFillerKeys = 300;

std::string filler_key(int i) {
    return "filler_" + std::to_string(i);
}

// Runs in the child: counts up and saves forever, telling the parent over `ack_fd` each value
// whose save() returned true. Every key is written with the counter, so a file mixing two saves
// is detectable.
[[noreturn]] void save_forever(const fs::path& file, int ack_fd) {
    eng::Log log;
    log.set_echo(false);
    eng::SettingsStore store(log);
    store.open(file);
    int value = store.get_int("counter", 0);
    while (true) {
        ++value;
        store.set_int("counter", value);
        for (int i = 0; i < kFillerKeys; ++i) store.set_int(filler_key(i), value);
        store.set_float("half", static_cast<float>(value) * 0.5f);
        if (store.save() && write(ack_fd, &value, sizeof value) != sizeof value) _exit(2);
    }
}

// Reads one acknowledged value; false at end of file (the child is gone).
bool read_ack(int fd, int& value) {
    size_t got = 0;
    auto* bytes = reinterpret_cast<char*>(&value);
    while (got < sizeof value) {
        const ssize_t n = read(fd, bytes + got, sizeof value - got);
        if (n == 0) return false;
        if (n < 0) {
            if (errno == EINTR) continue;
            ADD_FAILURE() << "read from child failed: " << std::strerror(errno);
            return false;
        }
        got += static_cast<size_t>(n);
    }
    return true;
}

TEST(SettingsCrashTest, KillDuringSavesNeverLosesAnAcknowledgedValue) {
    const mg_test::TempDir dir;
    const fs::path file = dir.path() / eng::SettingsStore::kFileName;
    const auto seed =
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    SCOPED_TRACE(testing::Message() << "kill timing seed " << seed);
    eng::Random timing(seed);

    int last_ack = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            save_forever(file, fds[1]);
        }
        close(fds[1]);

        // Sometimes before the first save completes, sometimes after many, at any moment
        // within a save.
        const int acks_before_kill = timing.range_int(0, 25);
        int value = 0;
        for (int i = 0; i < acks_before_kill && read_ack(fds[0], value); ++i) last_ack = value;
        usleep(static_cast<useconds_t>(timing.range_int(0, 3000)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        while (read_ack(fds[0], value)) last_ack = value;
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the saving child stopped on its own, status " << status;

        eng::Log log;
        log.set_echo(false);
        eng::SettingsStore store(log);
        store.open(file);
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        const int counter = store.get_int("counter", 0);
        EXPECT_GE(counter, last_ack);
        for (int i = 0; i < kFillerKeys; ++i) {
            ASSERT_EQ(store.get_int(filler_key(i), 0), counter) << filler_key(i);
        }
        EXPECT_EQ(store.get_float("half", -1.0f), static_cast<float>(counter) * 0.5f);
        // The dead child's temporary file is cleaned up; nothing was moved aside.
        for (const std::string& name : mg_test::names_in(dir.path())) {
            EXPECT_EQ(name, eng::SettingsStore::kFileName);
        }
        last_ack = counter;
    }
    EXPECT_GT(last_ack, 0);
}

}  // namespace
