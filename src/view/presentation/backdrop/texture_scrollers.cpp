/*
 * Moves backdrops by shifting texture windows and material offsets, and pans three transforms
 * upward at different rates. The sprite scrollers find their sprite on their own object unless one
 * was assigned, then shift its window each frame; the parallax one works the position out anew
 * from the camera, while the others add to where the window stands. Material scrolling shares one
 * record of starting offsets between instances, written at start and read back at quit. The pans
 * are reached through static calls, which go to the instance that last started.
 */
#include "presentation/backdrop/texture_scrollers.hpp"

#include <cmath>
#include <utility>

#include "engine/render/material.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "presentation/camera/sort_of_follow.hpp"

namespace {

// The starting offsets of the scrolled materials, in the order they were noted.
struct InitialUVs {
    bool created = false;
    std::vector<std::pair<std::shared_ptr<engine::Material>, engine::Vector2>> offsets;
};
engine::EngineLocal<InitialUVs> g_initialUVs;

struct PanInstances {
    engine::Ref<Panning> panning;
    engine::Ref<PanningStuff> panningStuff;
};
engine::EngineLocal<PanInstances> g_pans;

// `v` repeated into 0 .. `period` (downward for negative values too).
float FlooredRepeat(float v, float period) {
    // Without a period there is nothing to repeat, and fmod with a zero period would give NaN.
    if (period <= 0.0f) return 0.0f;
    const float m = std::fmod(v, period);
    // fmod keeps the sign of `v`: -5 with a period of 32 leaves -5, which becomes 27, so the
    // window runs on evenly across zero.
    return m < 0.0f ? m + period : m;
}

}  // namespace

void ParallaxUVs::Start() {
    if (!sprite) sprite = gameObject().GetComponent<engine::SpriteSM>();
    // Taken once, before the first shift. LeftFor measures from it, so the shifts do not pile up
    // from frame to frame.
    if (engine::SpriteSM* s = sprite.get()) spriteStartLeft = s->lowerLeftPixel().x;
}

// With the defaults, the layer at x 0 and the camera at 100, the sum is 0.8 * 100 + 200 = 280,
// which repeats to 24 within 32: the window's left is its start plus 24.
float ParallaxUVs::LeftFor(float cameraX) const {
    return spriteStartLeft +
           FlooredRepeat(parallaxM * (transform().position().x + cameraX) + 200.0f, maxUVDist);
}

void ParallaxUVs::Update() {
    engine::SpriteSM* s = sprite.get();
    SortOfFollow* camera = SortOfFollow::GetInstance();
    if (!s || !camera) return;
    s->SetLowerLeftPixel(LeftFor(camera->transform().position().x), s->lowerLeftPixel().y);
}

bool ScrollUvs::InitialUVsRecorded() {
    return g_initialUVs->created;
}

void ScrollUvs::Start() {
    InitialUVs& initial = *g_initialUVs;
    // An instance without materials leaves `created` false, so that a later one can still do the
    // noting.
    if (initial.created || materials.empty()) return;
    initial.created = true;
    for (const auto& m : materials)
        if (m) initial.offsets.emplace_back(m, m->mainTextureOffset());
}

void ScrollUvs::Update() {
    // Every material needs its direction; one missing stops the scroll.
    if (directions.size() < materials.size()) {
        SetEnabled(false);
        return;
    }
    const float dt = engine::Time::deltaTime();
    for (std::size_t i = 0; i < materials.size(); ++i) {
        // Materials ahead of a missing one have already moved this frame; disabling the component
        // then stops them as well.
        engine::Material* m = materials[i].get();
        if (!m) {
            SetEnabled(false);
            return;
        }
        // A direction of (1, 0) at speed 10 moves the offset by 0.2 in a frame of 0.02 seconds.
        m->SetMainTextureOffset(m->mainTextureOffset() + directions[i] * (dt * speed));
    }
}

// The record holds shared pointers, so the materials are still there to be reset. Several
// instances may run this, as writing the same offsets again changes nothing.
void ScrollUvs::OnApplicationQuit() {
    for (const auto& [material, offset] : g_initialUVs->offsets)
        if (material) material->SetMainTextureOffset(offset);
}

void ScrollSprite::Start() {
    if (!sprite) sprite = gameObject().GetComponent<engine::SpriteSM>();
}

// The direction is not normalised, so its length scales the pace: (0, 2) slides twenty pixels a
// second.
void ScrollSprite::Update() {
    if (engine::SpriteSM* s = sprite.get())
        s->SetLowerLeftPixel(s->lowerLeftPixel() + direction * (engine::Time::deltaTime() * 10.0f));
}

void ScrollingSprite::Start() {
    if (!sprite) sprite = gameObject().GetComponent<engine::SpriteSM>();
}

void ScrollingSprite::Update() {
    if (engine::SpriteSM* s = sprite.get())
        s->SetLowerLeftPixel(s->lowerLeftPixel().x + scrollXSpeed * engine::Time::deltaTime(),
                             s->lowerLeftPixel().y);
}

// The limits belong to the slower side: exactly 80 left gives 50, exactly 40 gives 25, and zero or
// less gives 0.
float Panning::TargetSpeed(float amount) {
    if (amount > 80.0f) return 200.0f;
    if (amount > 40.0f) return 50.0f;
    if (amount > 0.0f) return 25.0f;
    return 0.0f;
}

Panning* Panning::Instance() {
    return g_pans->panning.get();
}

// A new amount replaces what was left of the old one, while the speed `yI` carries on from its
// present value. Without an instance the call does nothing.
void Panning::PanVertical(float amount) {
    if (Panning* p = Instance()) {
        p->panning = true;
        p->panVerticalAmount = amount;
    }
}

void Panning::Start() {
    g_pans->panning = this;
}

void Panning::Update() {
    if (panning) Pan();
}

void Panning::Pan() {
    const float dt = engine::Time::deltaTime();
    // The share is capped at 1, so a frame of a quarter second or longer lands on the target speed
    // instead of overshooting it.
    const float t = std::fmin(1.0f, std::fmax(0.0f, 4.0f * dt));
    // From rest with 100 left and a frame of 0.05 seconds, t is 0.2, the speed becomes 40, the
    // step 2 and the amount 98.
    yI += (TargetSpeed(panVerticalAmount) - yI) * t;
    const float step = yI * dt;
    // The amount counts the full-speed transform's path. Once it is used up the speed still has to
    // ease down to zero, so the pan runs somewhat past it.
    panVerticalAmount -= step;
    // Each up its own axis: the full step, a quarter of it, and 0.15 of it.
    const std::pair<engine::Transform*, float> moves[] = {
        {panFullSpeed.get(), 1.0f}, {panSlowly.get(), 0.25f}, {panVerySlowly.get(), 0.15f}};
    for (const auto& [t3, share] : moves)
        if (t3) t3->Translate(t3->up() * (share * step));
}

PanningStuff* PanningStuff::Instance() {
    return g_pans->panningStuff.get();
}

void PanningStuff::PanVertical(float amount) {
    if (PanningStuff* p = Instance()) {
        p->panning = true;
        p->panVerticalAmount = amount;
    }
}

// Files itself in its own slot and does not call the base Start, so Panning's static call does not
// reach it. The per-frame pan itself is inherited.
void PanningStuff::Start() {
    g_pans->panningStuff = this;
}

KAVOX_REGISTER(ParallaxUVs) {}
KAVOX_REGISTER(ScrollUvs) {}
KAVOX_REGISTER(ScrollSprite) {}
KAVOX_REGISTER(ScrollingSprite) {}
KAVOX_REGISTER(Panning) {}
KAVOX_REGISTER(PanningStuff) {}
