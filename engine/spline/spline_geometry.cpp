#include "engine/spline/spline_geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace eng {

namespace {

// Centripetal knot spacing: the square root of the chord length.
float knot_gap(Vec3 a, Vec3 b) {
    return std::sqrt(distance(a, b));
}

// Tangent at `b` of a non-uniform Catmull-Rom curve through a, b, c with knot gaps gap_ab and
// gap_bc, per unit of knot parameter; multiplied by a segment's gap it becomes the tangent for
// that segment's own 0..1 parameter.
Vec3 knot_tangent(Vec3 a, Vec3 b, Vec3 c, float gap_ab, float gap_bc) {
    return (b - a) / gap_ab - (c - a) / (gap_ab + gap_bc) + (c - b) / gap_bc;
}

}  // namespace

void SplineGeometry::build(std::span<const Vec3> points, SplineInterpolation kind, float tension,
                           int accuracy) {
    points_.assign(points.begin(), points.end());
    accuracy_ = std::clamp(accuracy, 1, kMaxAccuracy);
    const float keep = 1.0f - mathf::clamp01(std::isnan(tension) ? 0.0f : tension);
    segments_.clear();
    table_.clear();
    const size_t n = points_.size();
    if (n < 2) return;

    for (size_t i = 0; i + 1 < n; ++i) {
        Segment s{points_[i], points_[i + 1], {}, {}};
        const Vec3 chord = s.p2 - s.p1;
        if (kind == SplineInterpolation::Linear) {
            // Hermite tangents equal to the chord give the straight line at an even pace.
            s.m1 = s.m2 = chord;
        } else {
            // Mirrored phantom points at the ends keep the first and last segments straight-on.
            const Vec3 p0 = i > 0 ? points_[i - 1] : s.p1 * 2.0f - s.p2;
            const Vec3 p3 = i + 2 < n ? points_[i + 2] : s.p2 * 2.0f - s.p1;
            const float gap = knot_gap(s.p1, s.p2);
            if (gap > mathf::kEpsilon) {
                // A neighbour in the same place as an end point would divide by zero; spacing
                // it like this segment makes that side's tangent the chord's half.
                float before = knot_gap(p0, s.p1);
                float after = knot_gap(s.p2, p3);
                if (before <= mathf::kEpsilon) before = gap;
                if (after <= mathf::kEpsilon) after = gap;
                s.m1 = knot_tangent(p0, s.p1, s.p2, before, gap) * (gap * keep);
                s.m2 = knot_tangent(s.p1, s.p2, p3, gap, after) * (gap * keep);
            }
            // else: both ends in one place, the segment is a point (zero tangents).
        }
        segments_.push_back(s);
    }

    table_.reserve(segments_.size() * size_t(accuracy_) + 1);
    table_.push_back(0.0f);
    float total = 0.0f;
    for (const Segment& s : segments_) {
        for (int k = 0; k < accuracy_; ++k) {
            total += arc_length(s, float(k) / float(accuracy_), float(k + 1) / float(accuracy_));
            table_.push_back(total);
        }
    }
}

SplineLocation SplineGeometry::locate(float p) const {
    if (segments_.empty()) return {};
    p = std::isnan(p) ? 0.0f : mathf::clamp01(p);
    const float total = length();
    if (total <= 0.0f) return {};
    const float d = p * total;
    const size_t last_piece = table_.size() - 2;
    size_t piece = size_t(std::upper_bound(table_.begin(), table_.end(), d) - table_.begin());
    piece = std::min(piece == 0 ? 0 : piece - 1, last_piece);

    SplineLocation at;
    at.segment = piece / size_t(accuracy_);
    const Segment& s = segments_[at.segment];
    const float u0 = float(piece % size_t(accuracy_)) / float(accuracy_);
    const float u1 = float(piece % size_t(accuracy_) + 1) / float(accuracy_);
    const float span = table_[piece + 1] - table_[piece];
    const float wanted = d - table_[piece];
    float u = span > 0.0f ? u0 + (u1 - u0) * mathf::clamp01(wanted / span) : u0;
    // The linear guess assumes an even speed inside the piece; Newton steps on the integrated
    // length remove that error (two are plenty: the guess is already close).
    for (int i = 0; i < 2 && span > 0.0f; ++i) {
        const float speed = derivative(s, u).length();
        if (speed <= mathf::kEpsilon) break;
        u = std::clamp(u - (arc_length(s, u0, u) - wanted) / speed, u0, u1);
    }
    at.u = u;
    const float start = table_[at.segment * size_t(accuracy_)];
    const float seg_length = table_[(at.segment + 1) * size_t(accuracy_)] - start;
    at.along = seg_length > 0.0f ? mathf::clamp01((d - start) / seg_length) : at.u;
    return at;
}

Vec3 SplineGeometry::position(const SplineLocation& at) const {
    if (segments_.empty()) return points_.empty() ? Vec3::zero() : points_.front();
    return evaluate(segments_[std::min(at.segment, segments_.size() - 1)], at.u);
}

Vec3 SplineGeometry::tangent(const SplineLocation& at) const {
    if (segments_.empty()) return Vec3::zero();
    return derivative(segments_[std::min(at.segment, segments_.size() - 1)], at.u);
}

Vec3 SplineGeometry::evaluate(const Segment& s, float u) {
    if (u >= 1.0f) return s.p2;  // the curve ends on its nodes exactly, not a rounding off them
    const float uu = u * u, uuu = uu * u;
    return s.p1 * (2 * uuu - 3 * uu + 1) + s.m1 * (uuu - 2 * uu + u) + s.p2 * (3 * uu - 2 * uuu) +
           s.m2 * (uuu - uu);
}

Vec3 SplineGeometry::derivative(const Segment& s, float u) {
    const float uu = u * u;
    return s.p1 * (6 * uu - 6 * u) + s.m1 * (3 * uu - 4 * u + 1) + s.p2 * (6 * u - 6 * uu) +
           s.m2 * (3 * uu - 2 * u);
}

float SplineGeometry::arc_length(const Segment& s, float from, float to) {
    static constexpr float kNodes[5] = {0.0f, -0.5384693101f, 0.5384693101f, -0.9061798459f,
                                        0.9061798459f};
    static constexpr float kWeights[5] = {0.5688888889f, 0.4786286705f, 0.4786286705f,
                                          0.2369268851f, 0.2369268851f};
    const float half = 0.5f * (to - from), mid = 0.5f * (to + from);
    float sum = 0.0f;
    for (int i = 0; i < 5; ++i) sum += kWeights[i] * derivative(s, mid + half * kNodes[i]).length();
    return sum * half;
}

}  // namespace eng
