/*
 * Moves objects by small offsets that die away, in three independent ways. Shake adds two sine
 * waves along the object's up and right, ScriptedShake starts one of those after a delay, and
 * SpringShake lets an offset swing on a damped spring. Both offset kinds remember what they added
 * last, so they can take it out again before adding the next. InterfaceCameraShake instead swings
 * around a fixed centre and keeps its state per engine, so its static calls need no component at
 * hand.
 */
#include "presentation/camera/shake_components.hpp"

#include <algorithm>
#include <cmath>

#include "core/maths/math.hpp"
#include "core/random/randomf.hpp"

KAVOX_REGISTER(Shake) {
    t.Method("AddShake", static_cast<void (Shake::*)()>(&Shake::AddShake));
}
KAVOX_REGISTER(ScriptedShake) {}
KAVOX_REGISTER(SpringShake) {}
KAVOX_REGISTER(InterfaceCameraShake) {}

namespace {
constexpr float kPi = 3.14159265f;
float Random(float lo, float hi) {
    return NonDeterministicRandom::Range(lo, hi);
}
}  // namespace

// ---- an object's wobble ----

void Shake::Awake() {
    counterX = Random(0.0f, 2.0f * kPi);
    counterY = Random(0.0f, 2.0f * kPi);
    // The defaults must be taken before the zeroing below: an object that starts still then gets
    // its authored strength back from AddShake.
    defaultXAmplitude = amplitudeX;
    defaultYAmplitude = amplitudeY;
    defaultYFreq = frequencyX;
    defaultXFreq = frequencyY;
    if (setToZeroOnAwake) frequencyX = frequencyY = amplitudeX = amplitudeY = 0.0f;
}

void Shake::Start() {
    startLocalPosition = transform().localPosition();
}

// Restores what Awake saved and leaves the counters running, so the phase does not jump. The
// crossed frequency names cancel out, since Awake crossed them the same way.
void Shake::AddShake() {
    amplitudeX = defaultXAmplitude;
    amplitudeY = defaultYAmplitude;
    frequencyX = defaultYFreq;
    frequencyY = defaultXFreq;
}

void Shake::AddShake(float amplitude, float freqX, float freqY) {
    amplitudeX = amplitudeY = amplitude;
    frequencyX = (32.0f + 34.0f * NonDeterministicRandom::value()) * freqX;
    frequencyY = (30.0f + 34.0f * NonDeterministicRandom::value()) * freqY;
    counterX = kPi * freqX;
    counterY = kPi * freqY;
}

void Shake::AddShake2(float ax, float ay, float freq) {
    amplitudeX = std::max(amplitudeX, ax);
    amplitudeY = std::max(amplitudeY, ay);
    frequencyX = std::max(frequencyX, freq * Random(0.9f, 1.1f));
    frequencyY = std::max(frequencyY, freq * Random(0.9f, 1.1f));
    // The sine of pi is zero, so the wobble sets out from the rest position.
    counterX = counterY = kPi;
}

void Shake::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    counterX += dt * frequencyX;
    counterY += dt * frequencyY;
    if (applyDampimg) {
        if (limearDampening) {
            // Linear decay uses damping for the frequencies as well: at damping 2 a frequency of 5
            // takes 2.5 seconds to stop.
            for (float* f : {&frequencyX, &frequencyY}) {
                if (*f <= 0.0f) continue;
                *f -= dt * damping;
                if (*f < 0.01f) *f = 0.0f;
            }
        } else {
            frequencyX *= 1.0f - dt * freqDamping;
            frequencyY *= 1.0f - dt * freqDamping;
        }
    }
    // Tested before the amplitudes shrink, so the frame in which linear decay brings them to zero
    // still runs on and puts the object back on its base.
    if (amplitudeX <= 0.0f && amplitudeY <= 0.0f) return;
    if (applyDampimg) {
        if (limearDampening) {
            amplitudeX = std::max(0.0f, amplitudeX - dt * damping);
            amplitudeY = std::max(0.0f, amplitudeY - dt * damping);
        } else {
            amplitudeX *= 1.0f - dt * damping;
            amplitudeY *= 1.0f - dt * damping;
        }
    }
    // Taking out last frame's offset keeps movement that other code gave the object; with
    // rememberStartPosition such movement is overwritten while the wobble runs.
    const engine::Vector3 base =
        rememberStartPosition ? startLocalPosition : transform().localPosition() - offset;
    offset = transform().up() * (std::sin(counterY) * amplitudeY) +
             transform().right() * (std::sin(counterX) * amplitudeX);
    transform().SetLocalPosition(base + offset);
}

// Clearing the offset after removing it keeps a later LateUpdate from subtracting it a second
// time.
void Shake::OnDisable() {
    transform().SetLocalPosition(transform().localPosition() - offset);
    offset = {};
}

// ---- a scripted one-off ----

void ScriptedShake::Start() {
    StartCoroutine(Run());
}

engine::Routine ScriptedShake::Run() {
    co_await engine::WaitForSeconds{startDelay};
    if (shake) shake->AddShake2(amplitudeX, amplitudeY, Frequency);
}

// ---- a spring ----

void SpringShake::Shake(engine::Vector3 newOffset) {
    transform().SetLocalPosition(transform().localPosition() - offset + newOffset);
    offset = newOffset;
}

void SpringShake::Update() {
    const float dt = engine::Time::deltaTime();
    const engine::Vector3 rest = transform().localPosition() - offset;
    // Velocity is updated before it moves the offset. With stiffness 200, offset 1, no velocity
    // and a step of 0.01, acceleration is -200, velocity -2 and the new offset 0.98.
    acceleration = offset * -stiffness - velocity * damping;
    velocity += acceleration * dt;
    offset += velocity * dt;
    transform().SetLocalPosition(rest + offset);
}

// ---- the interface camera ----

namespace {
struct InterfaceShake {
    float sinXRate = 0, sinYRate = 0, sinXCounter = 0, sinYCounter = 0, shakeM = 0;
};
engine::EngineLocal<InterfaceShake> g_interface;
}  // namespace

// Replaces a running shake instead of adding to it, even when the new one is weaker.
void InterfaceCameraShake::Shake(float m, float xM, float yM) {
    InterfaceShake& s = g_interface.get();
    s.shakeM = m;
    s.sinXRate = (32.0f + 34.0f * NonDeterministicRandom::value()) * xM;
    s.sinYRate = (30.0f + 34.0f * NonDeterministicRandom::value()) * yM;
    s.sinXCounter = kPi * xM + 2.0f * kPi;
    s.sinYCounter = kPi * yM + 2.0f * kPi;
}

float InterfaceCameraShake::ShakeMagnitude() {
    return g_interface->shakeM;
}

void InterfaceCameraShake::Awake() {
    Math::SetupLookupTables();
    centerPos = transform().position();
}

void InterfaceCameraShake::LateUpdate() {
    InterfaceShake& s = g_interface.get();
    const float t = std::clamp(engine::Time::deltaTime(), 0.0f, 0.0334f);
    s.sinXCounter += s.sinXRate * t;
    s.sinYCounter += s.sinYRate * t;
    s.sinXRate *= 1.0f - 4.0f * t;
    s.sinYRate *= 1.0f - 4.0f * t;
    if (s.shakeM <= 0.0f) return;
    // Falls by 2 a second, so a magnitude of 1 lasts half a second. The frame that reaches zero
    // still sets the position, which lands exactly on centerPos.
    s.shakeM -= 2.0f * t;
    if (s.shakeM <= 0.0f) s.shakeM = 0.0f;
    transform().SetPosition({centerPos.x + Math::Sin(s.sinXCounter) * s.shakeM * 20.0f,
                             centerPos.y + Math::Sin(s.sinYCounter) * s.shakeM * 20.0f,
                             centerPos.z});
}
