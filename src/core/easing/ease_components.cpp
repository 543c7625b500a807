/*
 * Applies eased position, scale and rotation offsets on top of a transform. Each component stores
 * what it added last, so the next Update, or EaseToTarget's Reset, can take out exactly that. Time
 * runs through a delay first and then through lerp, which the easing curve turns into the factor
 * for all three offsets.
 */
#include "core/easing/ease_components.hpp"

namespace {

void ApplyScaleAndTurn(engine::Transform& t, float e, float scale, float rotationOffset,
                       engine::Vector3& scaleOffset, engine::Quaternion& rotOffset) {
    t.SetLocalScale(t.localScale() - scaleOffset);
    scaleOffset = engine::Vector3::one() * (e * scale);
    t.SetLocalScale(t.localScale() + scaleOffset);

    // The old turn is undone on the right, the side it was applied on; rotations do not commute,
    // so the other side would not cancel it.
    t.SetRotation(t.rotation() * engine::Quaternion::Inverse(rotOffset));
    rotOffset = engine::Quaternion::AngleAxis(e * rotationOffset, engine::Vector3::forward());
    t.SetRotation(t.rotation() * rotOffset);
}

}  // namespace

void EaseToTarget::Begin() {
    // Takes out any earlier ease first, so beginning again does not stack offsets.
    Reset();
    running = true;
    SetEnabled(true);
}

void EaseToTarget::Reset() {
    auto& t = transform();
    t.SetLocalScale(t.localScale() - scaleOffset);
    t.SetPosition(t.position() - offset);
    t.SetRotation(t.rotation() * engine::Quaternion::Inverse(rotOffset));
    scaleOffset = offset = engine::Vector3::zero();
    rotOffset = engine::Quaternion();
    running = false;
    complete = false;
    delayTimer = startDelay;
    lerp = 0.0f;
}

void EaseToTarget::Start() {
    if (beginOnStart) Begin();
}

void EaseToTarget::Update() {
    if (!running) return;
    float dt = engine::Time::deltaTime();
    // The frame that uses up the delay does not advance lerp, and its leftover time is dropped.
    if (delayTimer > 0.0f)
        delayTimer -= dt;
    else
        lerp += dt * rate;
    float e = Easer::Ease(_ease, 0.0f, 1.0f, lerp);
    auto& t = transform();
    t.SetPosition(t.position() - offset);
    offset = finalOffset * e;
    t.SetPosition(t.position() + offset);
    ApplyScaleAndTurn(t, e, scale, rotationOffset, scaleOffset, rotOffset);
    if (lerp >= 1.0f) complete = true;
}

void EaseType::Update() {
    float dt = engine::Time::deltaTime();
    if (startDelay > 0.0f)
        startDelay -= dt;
    else
        lerp += dt * rate;
    float e = Easer::Ease(_ease, 0.0f, 1.0f, lerp);
    auto& t = transform();
    t.SetPosition(t.position() - offset);
    // Position runs opposite to scale and turn: at e = 0.25 three quarters of startOffset remain,
    // while a quarter of the scale is applied.
    offset = startOffset * (1.0f - e);
    t.SetPosition(t.position() + offset);
    ApplyScaleAndTurn(t, e, scale, rotationOffset, scaleOffset, rotOffset);
    if (lerp >= 1.0f) SetEnabled(false);
}

KAVOX_REGISTER(EaseToTarget) {}
KAVOX_REGISTER(EaseType) {}
