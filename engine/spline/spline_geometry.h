#pragma once
#include <cstddef>
#include <span>
#include <vector>

#include "engine/math/vec3.h"

namespace eng {

// How a curve runs between its control points. Stored as a 32-bit integer in scene files.
enum class SplineInterpolation {
    // Centripetal Catmull-Rom: smooth through every point, and unlike the uniform kind it forms
    // no loops or cusps when neighbouring points are spaced very unevenly.
    CatmullRom = 0,
    Linear = 1,  // straight segments, corners at the points
};

// Where a fraction of a curve's length falls: segment i runs from point i to point i + 1, u is
// the segment's own curve parameter (0..1) and `along` the share of the segment's length covered.
struct SplineLocation {
    size_t segment = 0;
    float u = 0.0f;
    float along = 0.0f;
};

// The shape of a curve through control points, measured so that lookups go by distance: equal
// steps of the parameter cover equal lengths of curve. Each segment is cut into `accuracy` pieces
// whose arc lengths are integrated (Gauss-Legendre, 5 points); a lookup finds its piece in that
// table and solves for the exact spot inside it by Newton steps, so the pace stays even to a
// fraction of a percent even where the curve speeds up and slows down within a piece.
class SplineGeometry {
public:
    static constexpr int kDefaultAccuracy = 16;
    static constexpr int kMaxAccuracy = 1000;

    // Replaces the shape. `tension` 0 gives the plain centripetal curve, 1 straightens the
    // segments' tangents to nothing; values outside 0..1 are clamped, as is accuracy (1..1000).
    void build(std::span<const Vec3> points, SplineInterpolation kind, float tension, int accuracy);

    float length() const { return table_.empty() ? 0.0f : table_.back(); }

    // p is the fraction of the length, clamped to 0..1 (NaN reads as 0). Needs two points or more.
    SplineLocation locate(float p) const;
    Vec3 position(const SplineLocation& at) const;
    // The curve's derivative with respect to u: zero where the curve stands still (a segment
    // between two points in the same place).
    Vec3 tangent(const SplineLocation& at) const;

private:
    struct Segment {
        Vec3 p1, p2, m1, m2;  // end points and Hermite tangents
    };
    static Vec3 evaluate(const Segment& s, float u);
    static Vec3 derivative(const Segment& s, float u);
    static float arc_length(const Segment& s, float from, float to);

    std::vector<Vec3> points_;
    std::vector<Segment> segments_;
    // Arc length from the start to each piece's end: accuracy_ entries per segment, plus the start.
    std::vector<float> table_;
    int accuracy_ = kDefaultAccuracy;
};

}  // namespace eng
