#pragma once
// Whether a transform's own rotation and scale leave a point as it is, so that
// the point only moves by the local position: most of a level's transforms are
// neither turned nor scaled. Compared by their bits, which is quicker than
// comparing seven numbers (a rotation with a negative zero in it takes the long
// way, to the same result). For the transform's own arithmetic and the few
// that repeat it exactly.

#include <cstring>

#include "engine/math/quaternion.hpp"
#include "engine/math/vector.hpp"

namespace engine {

static_assert(sizeof(Quaternion) == 4 * sizeof(float) && sizeof(Vector3) == 3 * sizeof(float),
              "rotations and scales are their numbers alone");

inline bool IsPlainTransform(const Quaternion& rotation, const Vector3& scale) {
    static constexpr Quaternion kIdentity = Quaternion::identity();
    static constexpr Vector3 kOne = Vector3::one();
    return std::memcmp(&rotation, &kIdentity, sizeof rotation) == 0 &&
           std::memcmp(&scale, &kOne, sizeof scale) == 0;
}

}  // namespace engine
