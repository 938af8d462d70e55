#pragma once
// Under an emulator (the arm64 run under qemu) the whole-game sweeps play every fifth level: the
// native and sanitizer runs play all 50, and all 50 under qemu would take most of CI's hour.
#include <gtest/gtest.h>

#include <cstdlib>

namespace kit {

inline bool emulated() {
    const char* e = std::getenv("MG_EMULATOR");
    return e && *e;
}

inline bool sweep_skips_level(int level) {
    return emulated() && level % 5 != 1;
}

}  // namespace kit

// First statement of a level sweep's test (or of its fixture's SetUp).
#define MG_SWEEP_LEVEL(level)                                                      \
    if (kit::sweep_skips_level(level))                                             \
    GTEST_SKIP() << "emulated: the sweep plays levels 1, 6, 11, ... 46 here, all " \
                    "50 in the native and sanitizer runs"

// First statement of a test that only analyses the sound files: they are made on the build
// machine for both runs, so their analysis (tens of seconds each under qemu) runs natively and
// under the sanitizers, not again under the emulator.
#define MG_SKIP_FILE_ANALYSIS_UNDER_EMULATION \
    if (kit::emulated())                      \
    GTEST_SKIP() << "emulated: the files come from the build machine and are analysed there"
