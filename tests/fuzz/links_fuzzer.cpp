// links.json in the player's data folder: web addresses that override the built-in ones.
#include "engine/core/log.h"
#include "engine/settings/text_settings_file.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const mg_fuzz::Scratch scratch;
    return mg_fuzz::feed([&] {
        const auto file = scratch.write("links.json", mg_fuzz::text(data, size));
        eng::Log log;
        log.set_echo(false);
        eng::TextSettingsFile links("minigolf-links");
        links.read(file, log);
        for (const auto& [name, value] : links.values()) links.find(name);
    });
}
