// analytics/sent.json, the highest sequence number a collector took: read by the sender and by
// a session's start beside a small events file. Whatever it holds, the numbers the session
// writes stay in range and go on from the events already there.
#include <cstdlib>

#include "engine/analytics/event_log_file.h"
#include "engine/analytics/event_sender.h"
#include "engine/analytics/local_analytics.h"
#include "engine/core/log.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const mg_fuzz::Scratch scratch;
    scratch.clear();
    return mg_fuzz::feed([&] {
        std::filesystem::create_directories(scratch.dir() / "analytics");
        const auto marker = scratch.write("analytics/sent.json", mg_fuzz::text(data, size));
        const auto events =
            scratch.write("analytics/events.jsonl", "{\"event\":\"a\",\"params\":{},\"seq\":5}\n");
        std::string error;
        const uint64_t sent = eng::EventSender::read_marker(marker, error);
        if (sent >= eng::kSeqLimit || (!error.empty() && sent != 0)) std::abort();
        eng::Log log;
        log.set_echo(false);
        {
            eng::LocalAnalytics a(log, scratch.dir());
            a.start_session({}, {});
            a.log_event("Level", {{"Started", "1"}});
        }
        const uint64_t last = eng::EventLogFile(events).scan().last_seq;
        if (last == 0 || last >= eng::kSeqLimit) std::abort();
        // Two lines this run: after 5 and the marker, or 1 and 2 when numbering started again.
        if (last <= 5 && last != 2) std::abort();
    });
}
