// analytics/events.jsonl, as a crash, a full disk, another writer or a hand edit may have left
// it: read for the next sequence number, appended to past a small cap (so the rewrite runs too),
// and read again. Afterwards the file must end in a whole line and every number this run wrote
// must be above every whole line's number before it (or, at the end of the range, the old
// lines are set aside and numbering starts again).
#include <cstdlib>

#include "engine/analytics/event_log_file.h"
#include "engine/analytics/local_analytics.h"
#include "engine/core/log.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const mg_fuzz::Scratch scratch;
    scratch.clear();
    return mg_fuzz::feed([&] {
        std::filesystem::create_directories(scratch.dir() / "analytics");
        const auto file = scratch.write("analytics/events.jsonl", mg_fuzz::text(data, size));
        const uint64_t before = eng::EventLogFile(file).scan().last_seq;
        eng::Log log;
        log.set_echo(false);
        {
            eng::LocalAnalytics a(log, scratch.dir(), {}, 4096);
            a.start_session({}, {});
            for (int i = 0; i < 3; ++i) a.log_event("Burst", {{"n", std::string(700, 'x')}});
        }
        const eng::EventLogFile::Scan after = eng::EventLogFile(file).scan();
        // Unless numbering started again at the end of the range, with the old lines aside.
        const bool restarted = std::filesystem::exists(file.string() + ".old");
        if (after.last_seq != 0 && after.last_seq <= before && !restarted) std::abort();
        std::string text, error;
        eng::RegularFile in;
        if (in.open(file, error) == eng::FileRead::Done &&
            in.read_at(0, static_cast<size_t>(in.size()), text, error) && !text.empty() &&
            text.back() != '\n')
            std::abort();
    });
}
