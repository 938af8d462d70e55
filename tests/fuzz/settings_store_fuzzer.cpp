// settings.json, the player's options and progress: opened, read, changed and saved again, as
// a start of the game does. A damaged file is moved aside; the folder is emptied each time.
#include "engine/core/log.h"
#include "engine/settings/settings_store.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const mg_fuzz::Scratch scratch;
    scratch.clear();
    return mg_fuzz::feed([&] {
        const auto file = scratch.write(eng::SettingsStore::kFileName, mg_fuzz::text(data, size));
        eng::Log log;
        log.set_echo(false);
        eng::SettingsStore store(log);
        store.open(file);
        for (const char* key : {"Credits", "Selected_Ball", "Levels_Played", "Music", ""}) {
            store.has_key(key);
            store.holds_float(key);
            store.get_float(key);
            store.set_int(key, store.get_int(key, 0) == 0);
        }
        store.save();
    });
}
