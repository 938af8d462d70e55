#pragma once
// Private to engine/physics: conversions between engine and Bullet values. Both use the same
// algebra (Hamilton quaternions, the standard cross product), so components map one to one; the
// engine's left-handed reading of the axes does not change any formula.
#include <btBulletDynamicsCommon.h>

#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace eng::detail {

inline btVector3 to_bt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion to_bt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 from_bt(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline Quat from_bt(const btQuaternion& q) {
    return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()),
            static_cast<float>(q.w())};
}
inline btTransform to_bt(Vec3 position, Quat rotation) {
    return btTransform(to_bt(rotation), to_bt(position));
}

}  // namespace eng::detail
