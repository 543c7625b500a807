/*
 * Moves level pieces in answer to units stepping on them. The step handlers only set state (a
 * side, a restarted bounce, a velocity), and each type's Update turns that state into rotation or
 * position, scaled by the frame time. The handlers are registered by name so that messages can
 * reach them.
 */
#include "objects/step_on_surfaces.hpp"

#include <algorithm>
#include <cmath>

#include "engine/time/time.hpp"
#include "map/map.hpp"
#include "objects/doodad.hpp"
#include "terrain/block_effects.hpp"
#include "units/character_controller.hpp"

KAVOX_REGISTER(SeeSawTop) {
    t.Method("StepOn", &SeeSawTop::StepOn);
    t.Method("StandingOnBlock", &SeeSawTop::StandingOnBlock);
}
KAVOX_REGISTER(Bouncy) {
    t.Method("StepOn", &Bouncy::StepOn);
}
KAVOX_REGISTER(SlideDownOnStep) {
    t.Method("StepOn", &SlideDownOnStep::StepOn);
}

namespace {

constexpr float kTwoPi = 6.2831855f;

// The signed angle in (-180, 180] of `degrees`.
float Wrap(float degrees) {
    // fmod keeps the sign and leaves a value strictly between -360 and 360, so one correction is
    // enough: 338 becomes -22.
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    return a;
}

}  // namespace

// ---- the see-saw ----

void SeeSawTop::StepOn(TestMarvadiAnim* unit) {
    if (!unit) return;
    const float sx = transform().position().x;
    // A unit exactly at the centre leaves the side as it was.
    if (unit->x < sx)
        weightSide = -1;
    else if (unit->x > sx)
        weightSide = 1;
}

void SeeSawTop::StandingOnBlock(TestMarvadiAnim* unit, float /*t*/) {
    // Taking the side again while a unit stands here lets the tilt follow one that walks across
    // the centre.
    StepOn(unit);
}

float SeeSawTop::Angle() const {
    return Wrap(transform().localEulerAngles().z);
}

void SeeSawTop::Update() {
    if (weightSide == 0) return;
    const float target = dipAngle * static_cast<float>(rotationDirection * weightSide);
    const float now = Angle();
    // The shorter way round, by at most the turn a frame allows.
    const float delta = Wrap(target - now);
    const float step = static_cast<float>(rotationSpeed) * engine::Time::deltaTime();
    // Landing on the target once it is within a step prevents overshoot and jitter. At 150 degrees
    // a second and a 0.02 s frame the step is 3 degrees.
    const float next = std::abs(delta) <= step ? target : now + (delta > 0.0f ? step : -step);
    transform().SetLocalRotation(engine::Quaternion::AngleAxis(next, {0, 0, 1}));
}

// ---- the bouncing platform ----

void Bouncy::Start() {
    const engine::Vector3 p = transform().position();
    const auto c = static_cast<std::uint32_t>(Map::GetCollumn(p.x));
    const auto r = static_cast<std::uint32_t>(Map::GetRow(p.y));
    // Unsigned arithmetic lets the products wrap, and the mask keeps the seed non-negative.
    random_ = engine::SeededStream(
        static_cast<std::int32_t>(((c * 73856093u) ^ (r * 19349663u) ^ 0xb0c7u) & 0x7fffffffu));
    doodad = GetComponent<Doodad>();
    chains.clear();
    for (ChainAnchor* c : GetComponents<ChainAnchor>()) chains.emplace_back(c);
}

void Bouncy::Update() {
    if (firstFrame) {
        firstFrame = false;
        ChainAnchor* first = chains.empty() ? nullptr : chains.front().get();
        if (!first || first->links.empty()) {
            gameObject().engine().Destroy(*this);
            return;
        }
    }
    const float dt = engine::Time::deltaTime();
    t += dt * frequency;
    if (t > kTwoPi) t -= kTwoPi;
    frequency -= frequency * damping * dt;
    // Decay alone would never reach zero, so the cut-off below 0.001 ends the bounce.
    amplitude = std::max(0.0f, amplitude - amplitude * damping * dt);
    if (amplitude < 0.001f) amplitude = 0.0f;
    engine::Transform& tr = transform();
    Doodad* d = doodad.get();
    // The last offset comes off before the new one goes on, so bounces never accumulate and
    // movement made by other code is kept. The doodad's own coordinates get the same two shifts.
    tr.SetPosition(tr.position() - offset);
    if (d) d->SetXY(d->x - offset.x, d->y - offset.y);
    offset = tr.up() * (std::sin(t) * amplitude);
    if (d) d->SetXY(d->x + offset.x, d->y + offset.y);
    tr.SetPosition(tr.position() + offset);
}

void Bouncy::StepOn(TestMarvadiAnim* /*unit*/) {
    const float now = static_cast<float>(engine::Time::time());
    ChainAnchor* first = chains.empty() ? nullptr : chains.front().get();
    // A refused step leaves the time stamp alone, so it does not prolong the wait.
    if (now - lastStepTimeStamp <= 0.3f || !first || first->IsOnground()) return;
    const engine::Vector3 p = transform().position();
    const float u =
        static_cast<float>(static_cast<double>(random_.Next()) / engine::SeededStream::kMax);
    BlockEffects::Sound(kSounds, "special", p.x, p.y, 1.0f, 0.9f + 0.2f * u);
    // Starting at a quarter turn, where the sine is 1, puts the platform near full height on its
    // next Update.
    t = initT;
    frequency = startFrequency;
    amplitude = startAmplitude;
    lastStepTimeStamp = now;
    if (Map::State().isEditing) return;
    for (auto& ref : chains)
        if (ChainAnchor* c = ref.get()) c->StrainChain();
}

// ---- sinking on the first step ----

void SlideDownOnStep::StepOn(TestMarvadiAnim* /*unit*/) {
    if (stepCount != 0) return;
    stepCount = 1;
    velocity = velocity - transform().up() * speedM;
}

void SlideDownOnStep::Update() {
    const float dt = engine::Time::deltaTime();
    transform().SetPosition(transform().position() + velocity * dt);
    // With a 0.02 s frame the factor is 0.98 * 0.9 = 0.882, so a speed of 10 drops to 8.82.
    velocity = velocity * std::clamp((1.0f - std::min(dt, 0.33f)) * dragFactor, 0.0f, 1.0f);
}
