/*
 * Packs a kit version, a 4-bit check and a seed into 40 bits and writes them as eight 5-bit
 * digits, highest first. Reading folds look-alike letters, rebuilds the bits and tests the check
 * before the kit version, so a mistyped version digit is normally reported as a typing mistake.
 */
#include "daily/course_code.h"

namespace {

constexpr const char* kCodeDigits = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// Mixes the version in with the seed, so a slip in either usually shows; with 4 bits, about one
// random slip in sixteen still passes.
int code_check(uint32_t seed, int version) {
    uint32_t x = seed ^ uint32_t(version) * 0x9e3779b9u;
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    return int(x & 15u);
}

int code_digit(char c) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    if (c == 'O') c = '0';
    if (c == 'I' || c == 'L') c = '1';
    for (int i = 0; i < 32; ++i)
        if (kCodeDigits[i] == c) return i;
    return -1;
}

}  // namespace

std::string CourseCode::make(uint32_t seed, int kit_version) {
    uint64_t bits =
        (uint64_t(kit_version & 15) << 36) | (uint64_t(code_check(seed, kit_version)) << 32) | seed;
    std::string out(8, '0');
    // Fills from the right, 5 bits a digit: seed 33 is 1 * 32 + 1, so its code ends in 11.
    for (int i = 7; i >= 0; --i, bits >>= 5) out[size_t(i)] = kCodeDigits[bits & 31u];
    return out;
}

CourseCode::Read CourseCode::read(const std::string& text) {
    Read r;
    uint64_t bits = 0;
    int count = 0;
    for (char c : text) {
        if (c == ' ' || c == '-') continue;
        const int d = code_digit(c);
        // Counting before the shift keeps a ninth digit from pushing bits past the 40 in use.
        if (d < 0 || ++count > 8) {
            r.error = "'" + text + "' is not a course code (8 letters and digits)";
            return r;
        }
        bits = (bits << 5) | uint64_t(d);
    }
    if (count != 8) {
        r.error = "'" + text + "' is not a course code (8 letters and digits)";
        return r;
    }
    const int version = int(bits >> 36);
    const uint32_t seed = uint32_t(bits);
    if (version == 0 || int((bits >> 32) & 15u) != code_check(seed, version)) {
        r.error = "'" + text + "' is not a course code: check it for a mistyped letter";
        return r;
    }
    if (version != kKitVersion) {
        r.error = "Code " + text + " is for kit version " + std::to_string(version) +
                  "; this game builds kit version " + std::to_string(kKitVersion) +
                  " courses, so it cannot play that course";
        r.kit_version = version;
        return r;
    }
    r.ok = true;
    r.seed = seed;
    r.kit_version = version;
    return r;
}
