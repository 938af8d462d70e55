#pragma once

namespace eng {

// Linear RGBA colour, each channel nominally 0..1 (not clamped: HDR and tint maths may
// leave that range).
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_) : r(r_), g(g_), b(b_) {}
    constexpr Color(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0}; }
    static constexpr Color green() { return {0, 1, 0}; }
    static constexpr Color blue() { return {0, 0, 1}; }
    // A warm yellow, not pure (1, 1, 0): the shade existing level content expects.
    static constexpr Color yellow() { return {1, 0.92f, 0.016f}; }
};

// All operators work on all four channels, alpha included.
constexpr Color operator+(Color x, Color y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr Color operator-(Color x, Color y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
constexpr Color operator*(Color x, Color y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
constexpr Color operator*(Color c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}
constexpr Color operator*(float s, Color c) {
    return c * s;
}

// Channels equal within 1e-6 each.
bool operator==(Color x, Color y);
inline bool operator!=(Color x, Color y) {
    return !(x == y);
}

// All four channels; t is clamped to 0..1.
Color lerp(Color x, Color y, float t);

}  // namespace eng
