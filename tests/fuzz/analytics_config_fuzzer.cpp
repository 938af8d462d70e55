// analytics.json in the player's data folder: the API key and the collector's address. A
// session is started over it as the splash does; whatever the file holds, no log line may quote
// the key it names.
#include <cstdlib>

#include "engine/analytics/local_analytics.h"
#include "engine/core/log.h"
#include "tests/fuzz/fuzz_support.h"

// A collector the input names is never reached: every transfer goes to a proxy where nothing
// listens, so a sender started by an accepted key and address fails at once, on this machine.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
        setenv(name, "http://127.0.0.1:9", 1);
    unsetenv("no_proxy");
    unsetenv("NO_PROXY");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const mg_fuzz::Scratch scratch;
    scratch.clear();
    return mg_fuzz::feed([&] {
        const std::string text = mg_fuzz::text(data, size);
        scratch.write("analytics.json", text);
        eng::Log log;
        log.set_echo(false);
        {
            eng::LocalAnalytics a(log, scratch.dir());
            eng::SenderOptions quick;
            quick.linger_ms = 0;
            quick.final_flush_ms = 100;
            a.set_sender_options(quick);
            a.start_session({}, {});
            a.log_event("Level", {{"Started", "1"}});
            a.pass_on_news();
        }
        // A 20-character key the input spells, quoted or not, is never echoed.
        for (size_t at = text.find("\"api_key\""); at != std::string::npos;
             at = text.find("\"api_key\"", at + 1)) {
            const size_t quote = text.find('"', text.find(':', at) + 1);
            if (quote == std::string::npos || quote + 21 > text.size()) continue;
            const std::string key = text.substr(quote + 1, 20);
            if (!eng::LocalAnalytics::valid_api_key(key)) continue;
            for (const std::string& line : log.lines())
                if (line.find(key) != std::string::npos) std::abort();
        }
    });
}
