/*
 * Blends numbers, vectors, colours and rotations with a factor read from a named curve. Everything
 * passes through Ease01, which loads the curve data on first use and falls back to a clamped
 * linear factor when there is no curve. Vectors and colours are eased one component at a time.
 */
#include "core/easing/easer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/math/mathf.hpp"

namespace {
engine::EngineLocal<bool> initialized;
}

void Easer::Initialize() {
    EaserCore::EaserDataManager::Init();
    // Set only after Init returns, so if loading throws, the next ease tries again.
    initialized.get() = true;
}

bool Easer::IsInitialized() {
    return initialized.get();
}

float Easer::Ease01(EaserEase easeType, float t) {
    if (!initialized.get()) Initialize();
    const engine::AnimationCurve* curve = EaserCore::EaserDataManager::GetCurve(easeType);
    return curve ? curve->Evaluate(t) : engine::Mathf::Clamp01(t);
}

float Easer::Ease(EaserEase easeType, float from, float to, float t) {
    // From 10 to 20 with a curve value of 0.25 gives 12.5; a curve value above 1 overshoots the
    // target.
    return (to - from) * Ease01(easeType, t) + from;
}

float Easer::PingPong(EaserEase easeType, float from, float to, float t) {
    return Ease(easeType, from, to, engine::Mathf::PingPong(t, 1.0f));
}

engine::Vector2 Easer::EaseVector2(EaserEase e, engine::Vector2 from, engine::Vector2 to, float t) {
    return {Ease(e, from.x, to.x, t), Ease(e, from.y, to.y, t)};
}

engine::Vector3 Easer::EaseVector3(EaserEase e, engine::Vector3 from, engine::Vector3 to, float t) {
    return {Ease(e, from.x, to.x, t), Ease(e, from.y, to.y, t), Ease(e, from.z, to.z, t)};
}

engine::Vector3 Easer::EaseVector4(EaserEase e, engine::Vector4 from, engine::Vector4 to, float t) {
    engine::Vector4 v(Ease(e, from.x, to.x, t), Ease(e, from.y, to.y, t), Ease(e, from.z, to.z, t),
                      Ease(e, from.w, to.w, t));
    return {v.x, v.y, v.z};
}

engine::Quaternion Easer::EaseQuaternion(EaserEase e, engine::Quaternion from,
                                         engine::Quaternion to, float t) {
    // Normalised linear blend along the shorter arc, the factor clamped to 0..1.
    float f = engine::Mathf::Clamp01(Ease(e, 0.0f, 1.0f, t));
    float dot = from.x * to.x + from.y * to.y + from.z * to.z + from.w * to.w;
    // A quaternion and its negation are the same rotation, so a negative dot product means the
    // negated target is nearer.
    float sign = dot < 0.0f ? -1.0f : 1.0f;
    engine::Quaternion q(from.x + (sign * to.x - from.x) * f, from.y + (sign * to.y - from.y) * f,
                         from.z + (sign * to.z - from.z) * f, from.w + (sign * to.w - from.w) * f);
    float m = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // For unit inputs the sign choice keeps the length at about 0.71 or more, so only inputs near
    // zero end here, where dividing would blow up.
    if (m < 1e-12f) return {};
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

engine::Color Easer::EaseColor(EaserEase e, engine::Color from, engine::Color to, float t) {
    return {Ease(e, from.r, to.r, t), Ease(e, from.g, to.g, t), Ease(e, from.b, to.b, t),
            Ease(e, from.a, to.a, t)};
}
