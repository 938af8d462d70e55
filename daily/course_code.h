#pragma once
#include <cstdint>
#include <string>

// A daily course's code, to pass to a friend: 8 letters and digits (Crockford's base 32: no I, L,
// O or U, so none is misread) holding 40 bits: the kit version (4), a check (4) and the seed
// (32). Read back, it gives the seed the same course is built from, or why it cannot.
struct CourseCode {
    // The kit the daily courses are built from; a change to the kit or the rules that would build
    // a different course from the same seed raises it, so an old code is refused, not misbuilt.
    static constexpr int kKitVersion = 1;

    static std::string make(uint32_t seed, int kit_version = kKitVersion);

    struct Read {
        bool ok = false;
        uint32_t seed = 0;
        int kit_version = 0;
        std::string error;  // for the player, when not ok
    };
    // Case, spaces and dashes do not matter; O reads as 0 and I or L as 1.
    static Read read(const std::string& text);
};
