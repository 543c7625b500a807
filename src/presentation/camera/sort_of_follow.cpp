/*
 * Answers what part of the world the level camera shows and runs its shake. The static methods all
 * work through the one instance that GetInstance finds and caches. A Shake call weakens its
 * strength by distance if it has a position, then Raise stores it, and Update turns the stored
 * value into a random view offset while letting it decay. The edges come from the transform, which
 * the shake does not touch, so visibility tests stay steady during a shake.
 */
#include "presentation/camera/sort_of_follow.hpp"

#include <algorithm>
#include <cmath>

#include "effects/effects_random.hpp"
#include "effects/sound/sound.hpp"

KAVOX_REGISTER(SortOfFollow) {}

namespace {
engine::EngineLocal<engine::Ref<SortOfFollow>> g_instance;

// 1 within the near box, 0 beyond the far box, linear between (the larger loss wins).
float Falloff(engine::Vector3 at, float nearX, float nearY, float farX, float farY) {
    SortOfFollow* s = SortOfFollow::GetInstance();
    if (!s) return 1.0f;
    const engine::Vector3 c = s->transform().position();
    const float dx = std::abs(at.x - c.x), dy = std::abs(at.y - c.y);
    // For a near box of 180 by 140 and a far box of 360 by 280, a point 270 across and 175 up
    // loses 0.5 and 0.25, so the result is 0.5. The far sizes must be larger than the near ones,
    // or the division breaks down.
    const float fx = std::clamp((dx - nearX) / (farX - nearX), 0.0f, 1.0f);
    const float fy = std::clamp((dy - nearY) / (farY - nearY), 0.0f, 1.0f);
    return 1.0f - std::max(fx, fy);
}
}  // namespace

SortOfFollow* SortOfFollow::GetInstance() {
    auto& slot = g_instance.get();
    // The search runs only while the slot is empty, so it repeats on each call until a camera
    // exists.
    if (!slot) slot = engine::Engine::Current().FindObjectOfType<SortOfFollow>();
    return slot.get();
}

engine::Vector3 SortOfFollow::followPos() {
    SortOfFollow* s = GetInstance();
    return s ? s->transform().position() : engine::Vector3{};
}

float SortOfFollow::minX() {
    SortOfFollow* s = GetInstance();
    engine::Camera* c = s ? s->Cam() : nullptr;
    if (!c) return -1000.0f;
    // The orthographic size is half the view's height, so times the aspect it is half the width:
    // size 90 at 16:9 reaches 160 to each side.
    return s->transform().position().x - c->orthographicSize() * c->aspect();
}
float SortOfFollow::maxX() {
    SortOfFollow* s = GetInstance();
    engine::Camera* c = s ? s->Cam() : nullptr;
    if (!c) return 1000.0f;
    return s->transform().position().x + c->orthographicSize() * c->aspect();
}
float SortOfFollow::minY() {
    SortOfFollow* s = GetInstance();
    engine::Camera* c = s ? s->Cam() : nullptr;
    if (!c) return -1000.0f;
    return s->transform().position().y - c->orthographicSize();
}
float SortOfFollow::maxY() {
    SortOfFollow* s = GetInstance();
    engine::Camera* c = s ? s->Cam() : nullptr;
    if (!c) return 1000.0f;
    return s->transform().position().y + c->orthographicSize();
}

bool SortOfFollow::IsItSortOfVisible(engine::Vector3 p) {
    return IsItSortOfVisible(p.x, p.y, 28.0f, 28.0f);
}

bool SortOfFollow::IsItSortOfVisible(float x, float y, float xBuffer, float yBuffer) {
    if (!GetInstance()) return true;  // without a camera everything counts as seen
    return x >= minX() - xBuffer && x <= maxX() + xBuffer && y >= minY() - yBuffer &&
           y <= maxY() + yBuffer;
}

void SortOfFollow::Raise(float m, float speedM) {
    // A weaker or equal shake is dropped together with its speed, which also covers a strength of
    // 0 from beyond the far box.
    if (m <= shake_) return;
    shake_ = m;
    // The floor keeps the decay in Update running even for a speed of 0 or less.
    shakeSpeed_ = std::max(0.1f, speedM);
}

void SortOfFollow::Shake(float m) {
    Shake(m, 1.0f);
}
void SortOfFollow::Shake(float m, float speedM) {
    if (SortOfFollow* s = GetInstance()) s->Raise(m, speedM);
}
void SortOfFollow::Shake(float m, engine::Vector3 position) {
    Shake(m * Falloff(position, 180.0f, 140.0f, 360.0f, 280.0f), 1.0f);
}
void SortOfFollow::Shake(float m, float speedM, engine::Vector3 position) {
    Shake(m * Falloff(position, 250.0f, 160.0f, 500.0f, 320.0f), speedM);
}

void SortOfFollow::Update() {
    engine::Camera* cam = Cam();
    if (!cam) return;
    // Unscaled time lets the shake die away even when game time is slowed or stopped.
    const float dt = engine::Time::unscaledDeltaTime();
    if (shake_ <= 0.001f) {
        shake_ = 0.0f;
        cam->SetViewOffset({});
        return;
    }
    // A jitter of up to 6 units at full strength that dies away in about a second.
    phase_ += dt * 30.0f * shakeSpeed_;
    const float amp = 6.0f * shake_;
    cam->SetViewOffset({amp * (EffectsRandom::value() * 2.0f - 1.0f),
                        amp * (EffectsRandom::value() * 2.0f - 1.0f)});
    // The decay is proportional above 0.25 and steady below it, so it really reaches 0. At speed 1
    // a shake of 1 takes about 0.7 s to fall to 0.25 and another 0.5 s to end.
    shake_ = std::max(0.0f, shake_ - dt * 2.0f * shakeSpeed_ * std::max(shake_, 0.25f));
}

void SortOfFollow::LateUpdate() {
    // The sound player stands where the camera is.
    Sound::SetPosition(transform().position());
}
