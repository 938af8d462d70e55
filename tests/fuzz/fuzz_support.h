#pragma once
// Shared by the libFuzzer targets: each one feeds one input to one loader the way the game does
// and lets only the loader's documented error through. Anything else escaping (an exception the
// loader should have turned into its error, a sanitizer report, a leak) is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "engine/scene/content_error.h"

namespace mg_fuzz {

inline std::span<const uint8_t> bytes(const uint8_t* data, size_t size) {
    return {data, size};
}
inline std::string text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A folder of this process's own for targets whose loader reads a file: on tmpfs when the
// machine has one, as the settings store syncs every save. Emptied by clear().
class Scratch {
public:
    Scratch();
    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path write(const std::string& name, std::string_view contents) const;
    void clear() const;

private:
    std::filesystem::path dir_;
};

// The game's assets folder (MG_ASSETS_DIR), for targets that load into a world.
std::filesystem::path assets_dir();

// Faults already reported and being fixed in the files they live in: an exception from a JSON
// number beyond a double, a mesh header count fed to reserve, a script number beyond a float,
// and the stack overflow of a scene nested thousands deep. While the build sets
// MG_FUZZ_KNOWN_FAULTS they count as rejected input, so a run reports only new faults;
// -DMG_FUZZ_KNOWN_FAULTS=OFF shows them again. The inputs are under corpus/known/.
bool tolerating_known_faults();
// Whether `what` (an exception's message) is one of the known faults above.
bool is_known_fault(std::string_view what);
// Whether a mesh header counts more vertices or triangles than the text has bytes (the reader
// reserves them before reading; the sanitizer's bookkeeping alone takes gigabytes).
bool mesh_counts_beyond_text(std::string_view mesh);
// Whether JSON text nests deeper than the scene parser survives today.
bool nests_deeper_than(std::string_view json, int depth);

// Runs one input through `load`. A ContentError is the loader refusing the input as it should;
// any other exception aborts, which libFuzzer reports as a crash with the input saved.
template <class Load>
int feed(Load&& load) {
    try {
        load();
    } catch (const eng::ContentError&) {
    } catch (const std::exception& e) {
        if (is_known_fault(e.what())) return 0;
        std::fprintf(stderr, "uncaught exception from the loader: %s\n", e.what());
        std::abort();
    }
    return 0;
}

}  // namespace mg_fuzz
