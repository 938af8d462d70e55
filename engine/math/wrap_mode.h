#pragma once

namespace eng {

// Wrap-mode values as stored (as plain ints) in scene and animation files. Clamp and
// ClampForever behave the same for a 0..1 parameter; Default behaves as Repeat.
struct WrapMode {
    static constexpr int Default = 0;
    static constexpr int Clamp = 1;
    static constexpr int Repeat = 2;
    static constexpr int PingPong = 4;
    static constexpr int ClampForever = 8;
};

// Maps a parameter v into 0..1 by the given wrap mode: Repeat/Default wrap (1.25 -> 0.25,
// -0.25 -> 0.75), Clamp/ClampForever clamp, PingPong rises 0..1 then falls back
// (1.25 -> 0.75). Any other mode value, negative ones included, leaves v unchanged so a
// corrupt stored value degrades to "no wrapping" instead of failing.
float wrap_parameter(int mode, float v);

}  // namespace eng
