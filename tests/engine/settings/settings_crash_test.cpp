#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/settings/settings_store.h"
#include "tests/kit/files.h"
#include "tests/kit/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A file the game saves atomically, killed with SIGKILL at random points of a loop of saves.
// Each save writes one whole generation (a counter) so a file mixing two saves, or a torn one,
// is detectable. The analytics events file and the editor's scene save join as rows.
struct AtomicFile {
    const char* name;       // the test's name
    const char* file_name;  // in the data folder; nothing else may be left beside it
    // In the child: opens the file and returns what saves generation `value`, true when the
    // save reported success.
    std::function<std::function<bool(int)>(const fs::path& file)> open_saver;
    // In the parent, after the kill: the generation the file holds (0 with no file yet), with
    // `damage` saying what is wrong when it does not hold one generation whole.
    std::function<int(const fs::path& file, std::string& damage)> read_back;
};

// ctest names the case by its file, not by the bytes of its function objects.
void PrintTo(const AtomicFile& f, std::ostream* os) {
    *os << f.name;
}

// Enough keys that a save is several pages long, so a torn write would show.
constexpr int kFillerKeys = 300;

std::string filler_key(int i) {
    return "filler_" + std::to_string(i);
}

std::function<bool(int)> open_settings_saver(const fs::path& file) {
    auto log = std::make_shared<eng::Log>();
    log->set_echo(false);
    auto store = std::make_shared<eng::SettingsStore>(*log);
    store->open(file);
    return [log, store](int value) {
        store->set_int("counter", value);
        for (int i = 0; i < kFillerKeys; ++i) store->set_int(filler_key(i), value);
        store->set_float("half", static_cast<float>(value) * 0.5f);
        return store->save();
    };
}

int read_settings(const fs::path& file, std::string& damage) {
    // Killed before its first save: no generation yet, which only an unacknowledged run may show.
    if (!fs::exists(file)) return 0;
    eng::Log log;
    log.set_echo(false);
    eng::SettingsStore store(log);
    store.open(file);
    if (!log.lines().empty()) damage = log.lines().front();
    const int counter = store.get_int("counter", 0);
    for (int i = 0; i < kFillerKeys && damage.empty(); ++i)
        if (store.get_int(filler_key(i), 0) != counter)
            damage =
                filler_key(i) + " is from another save than counter " + std::to_string(counter);
    if (damage.empty() && store.get_float("half", -1.0f) != static_cast<float>(counter) * 0.5f)
        damage = "half is from another save than counter " + std::to_string(counter);
    return counter;
}

const AtomicFile kAtomicFiles[] = {
    {"SettingsFile", eng::SettingsStore::kFileName, open_settings_saver, read_settings},
};

// Runs in the child: saves generation after generation from `from` on, forever, telling the
// parent over `ack_fd` each one whose save returned true.
[[noreturn]] void save_forever(const AtomicFile& row, const fs::path& file, int from, int ack_fd) {
    std::function<bool(int)> save = row.open_saver(file);
    for (int value = from + 1;; ++value)
        if (save(value) && write(ack_fd, &value, sizeof value) != sizeof value) _exit(2);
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

class KillDuringSaves : public testing::TestWithParam<AtomicFile> {};

TEST_P(KillDuringSaves, NeverLosesAnAcknowledgedGeneration) {
    const AtomicFile& row = GetParam();
    const kit::TempDir dir;
    const fs::path file = dir.path() / row.file_name;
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
            save_forever(row, file, last_ack, fds[1]);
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

        std::string damage;
        const int generation = row.read_back(file, damage);
        EXPECT_EQ(damage, "");
        EXPECT_GE(generation, last_ack);
        // The dead child's temporary file is cleaned up; nothing was moved aside.
        for (const std::string& name : kit::names_in(dir.path())) {
            EXPECT_EQ(name, row.file_name);
        }
        last_ack = generation;
    }
    EXPECT_GT(last_ack, 0);
}

INSTANTIATE_TEST_SUITE_P(AtomicFiles, KillDuringSaves, testing::ValuesIn(kAtomicFiles),
                         [](const testing::TestParamInfo<AtomicFile>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
