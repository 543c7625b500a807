/*
 * Steps two sprite layers through the same columns, each at its own height in its sheet, until
 * frames and loops run out. Awake and EffectResurrect share CreationSteps; Update then waits out
 * the delay, drifts the puff with the DriftPuff that Puff uses, and turns gathered time into
 * frames.
 */
#include "effects/puffs/puff_two_layer.hpp"

#include "effects/puffs/puff.hpp"
#include "presentation/lighting_camera.hpp"

KAVOX_REGISTER(PuffTwoLayer) {}

void PuffTwoLayer::CreationSteps() {
    _loopsLeft = loops;
    // Safe to read again on reuse, because Update changes only the column and writes this same y
    // back.
    if (spriteLayer1) spriteLowerPixel1 = static_cast<int>(spriteLayer1->lowerLeftPixel().y);
    if (spriteLayer2) spriteLowerPixel2 = static_cast<int>(spriteLayer2->lowerLeftPixel().y);
    if (useLightingMultiplier && LightingCamera::GetLightingMultiplier() > 0.0f) {
        const engine::Color c =
            (engine::Color::white() + LightingCamera::GetLightingColor()) * 0.5f;
        SetColor(c);
    }
}

void PuffTwoLayer::SetColor(engine::Color c) {
    if (spriteLayer1) spriteLayer1->SetColor(c);
    if (spriteLayer2) spriteLayer2->SetColor(c);
}

void PuffTwoLayer::SetRenderersOn(bool on) {
    if (spriteLayer1) spriteLayer1->SetEnabled(on);
    if (spriteLayer2) spriteLayer2->SetEnabled(on);
}

void PuffTwoLayer::Delay(float d) {
    delay = d;
    SetRenderersOn(false);
}

void PuffTwoLayer::EffectResurrect() {
    frame = 0;
    delay = 0.0f;
    counter = 0.0f;
    SetRenderersOn(true);
    velocity = {};
    CreationSteps();
}

void PuffTwoLayer::EffectDie() {
    Effects::IPoolableEffectExtensions::ReturnOrDestroy(*this);
}

void PuffTwoLayer::Update() {
    const float dt = engine::Time::deltaTime();
    if (delay > 0.0f) {
        delay -= dt;
        if (delay <= 0.0f) SetRenderersOn(true);
        return;
    }
    DriftPuff(transform(), velocity, useGravity, gravityM, dt);
    counter += dt;
    const int steps = counter > 0.0f ? static_cast<int>(counter / frameRate) : 0;
    for (int i = 0; i < steps; ++i) {
        counter -= frameRate;
        frame += 1;
        // Each loop replays the whole strip, so loops = 2 plays it three times. This must come
        // before the end test below, which would otherwise end the effect on the first pass.
        if (frame >= frames && _loopsLeft > 0) {
            frame = 0;
            _loopsLeft -= 1;
        }
        if (frame >= frames) {
            EffectDie();
            // Leaves at once, so no further cell is set on an effect that has been given up.
            return;
        }
        const auto x = static_cast<float>(frame * spriteSize);
        if (spriteLayer1) spriteLayer1->SetLowerLeftPixel(x, static_cast<float>(spriteLowerPixel1));
        if (spriteLayer2) spriteLayer2->SetLowerLeftPixel(x, static_cast<float>(spriteLowerPixel2));
    }
}

void PuffTwoLayer::LateUpdate() {
    if (correctRotation && transform().eulerAngles().z != 0.0f)
        transform().SetRotation(engine::Quaternion());
}
