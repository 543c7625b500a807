#pragma once
// Values, vectors, rotations and colours eased along the named curves.

#include "core/easing/easer_data.hpp"
#include "engine/math/color.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/vector.hpp"

class Easer {
  public:
    static constexpr std::string_view DATA_PATH = "EaserOutput/Resources";
    static constexpr std::string_view DATA_FILENAME = "easer_data.asset";
    static constexpr std::string_view ENUM_PATH = "EaserOutput/Enums";

    static void Initialize();
    // from + (to - from) * the curve at t (t is not clamped: beyond its keys the
    // curve does what the data says). Without a curve, t clamped to 0..1.
    static float Ease(EaserEase easeType, float from, float to, float t);
    static float Ease01(EaserEase easeType, float t);
    // Ease at the ping-pong of t: 0, 0.5, 1, 1.5, 2 read 0, 0.5, 1, 0.5, 0.
    static float PingPong(EaserEase easeType, float from, float to, float t);
    static engine::Vector2 EaseVector2(EaserEase easeType, engine::Vector2 from, engine::Vector2 to,
                                       float t);
    static engine::Vector3 EaseVector3(EaserEase easeType, engine::Vector3 from, engine::Vector3 to,
                                       float t);
    static engine::Vector3 Ease(EaserEase easeType, engine::Vector3 from, engine::Vector3 to,
                                float t) {
        return EaseVector3(easeType, from, to, t);
    }
    // All four components are eased; the result drops w.
    static engine::Vector3 EaseVector4(EaserEase easeType, engine::Vector4 from, engine::Vector4 to,
                                       float t);
    static engine::Quaternion EaseQuaternion(EaserEase easeType, engine::Quaternion from,
                                             engine::Quaternion to, float t);
    static engine::Color EaseColor(EaserEase easeType, engine::Color from, engine::Color to,
                                   float t);

    // Per engine, like the data the eases read.
    static bool IsInitialized();
};
