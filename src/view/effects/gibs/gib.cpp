/*
 * Wraps the turning, smoke, sound, fire and splinters of a gib around the BloodyShrapnel life
 * cycle. Most overrides do the gib's own part and then hand over to the base class; Step runs the
 * base first and goes on only if baseStepRan() holds. The smoke trail runs through several of
 * them: WakeStep arms it, Step lays it and Bounce ends it.
 */
#include "effects/gibs/gib.hpp"

#include <algorithm>
#include <cmath>

#include "core/extensions/extensions.hpp"
#include "core/random/effects_random.hpp"
#include "effects/effects_controller.hpp"
#include "effects/sound/sound.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "presentation/animated_texture.hpp"

KAVOX_REGISTER(Gib) {}

using EC = EffectsController;

void Gib::WakeStep() {
    // A working copy, so that Bounce can end the trail without changing the hasSmokeTrail setting.
    _hasSmokeTrailCurrently = hasSmokeTrail;
    if (animatedTexture) animatedTexture->SetEnabled(!playAnimatedTextureOnFade);
    BloodyShrapnel::WakeStep();
}

void Gib::EffectResurrect() {
    smokeTrailBounces = 3;
    frame = 0;
    rotateCounter = 0.0f;
    // A negative x means no puff has been laid yet; otherwise Step would draw smoke from the end
    // of the previous flight to the start of this one.
    lastSmokePosition = {-1, -1, -1};
    smokeDelay = 0.0f;
    BloodyShrapnel::EffectResurrect();
}

void Gib::EffectFirstUpdate() {
    if (randomiseGravityM)
        curGravity += EffectsRandom::Range(-gravityMrandomRange, gravityMrandomRange);
    BloodyShrapnel::EffectFirstUpdate();
}

void Gib::SetupSprite(bool doesRotate_, engine::Vector2 lowerLeft, engine::Vector2 pixelD,
                      engine::Vector3 offset, int rotateFramesCount) {
    if (!sprite) sprite = GetComponent<engine::SpriteSM>();
    // Without a sprite the stored strip rectangle stays as it was, but the rotation settings below
    // still apply.
    if (sprite) {
        lowerLeftPixel = lowerLeft;
        pixelDimensions = pixelD;
        sprite->SetLowerLeftPixel(lowerLeft);
        sprite->SetPixelDimensions(pixelD);
        sprite->SetOffset(offset);
    }
    rotateFrames = rotateFramesCount;
    doesRotate = doesRotate_;
}

engine::Vector2 Gib::GetLowerLeftPixel() {
    if (!sprite) sprite = GetComponent<engine::SpriteSM>();
    return sprite ? sprite->lowerLeftPixel() : engine::Vector2{};
}
engine::Vector2 Gib::GetPixelDimensions() {
    if (!sprite) sprite = GetComponent<engine::SpriteSM>();
    return sprite ? sprite->pixelDimensions() : engine::Vector2{};
}
engine::Vector3 Gib::GetSpriteOffset() {
    if (!sprite) sprite = GetComponent<engine::SpriteSM>();
    return sprite ? sprite->offset() : engine::Vector3{};
}

void Gib::Launch(float x_, float y_, float xI_, float yI_) {
    BloodyShrapnel::Launch(x_, y_, xI_ * forceMultiplier, yI_ * forceMultiplier);
    // Drawn anew at each launch, so gibs thrown together do not turn in step.
    rotateFrameRate = 0.03334f + 0.0334f * EffectsRandom::value();
}

void Gib::LaySmoke(engine::Vector3 at, float c) {
    EC::CreatePitchBlackPlumeParticle(at.x, at.y, 0.0f, 16.0f, 0.0f, 45.0f, 0.8f * c, 0.75f * c);
}

bool Gib::Step() {
    BloodyShrapnel::Step();
    // The turning, the smoke and the fade belong to every gib whose shrapnel step
    // ran, with a blood trail or without one.
    if (!baseStepRan()) return false;
    if (_hasSmokeTrailCurrently) {
        smokeDelay += t;
        if (smokeDelay > 0.034f) {
            // Subtracting keeps the leftover time, so after a long frame the trail catches up by
            // one puff per step.
            smokeDelay -= 0.034f;
            const float c = std::clamp(life, 0.1f, 1.0f);
            const engine::Vector3 here{x, y, 0.0f};
            LaySmoke(here, c);
            if (lastSmokePosition.x > 0.0f) {
                const float d = engine::Vector3::Distance(lastSmokePosition, here);
                // Fills the gap at fractions that double, starting 4 units along: for d = 20, f
                // runs 0.2, 0.4, 0.8, which puts extra puffs at 4, 8 and 16 units.
                if (d > 4.0f)
                    for (float f = 4.0f / d; f < 1.0f; f *= 2.0f)
                        LaySmoke(lastSmokePosition + (here - lastSmokePosition) * f, c);
            }
            lastSmokePosition = here;
        }
    }
    if (doesRotate) {
        rotateCounter += t;
        if (rotateCounter > rotateFrameRate) {
            rotateCounter -= rotateFrameRate;
            frame += 1;
            // frame counts on without wrapping and the modulo picks the cell: with 8 frames, frame
            // 9 shows the second one. The rotateFrames check prevents a modulo by zero.
            if (sprite && rotateFrames > 0)
                sprite->SetLowerLeftPixel(
                    lowerLeftPixel.x + pixelDimensions.x * static_cast<float>(frame % rotateFrames),
                    lowerLeftPixel.y);
        }
    }
    // Life is put back to 0.2 on every step that finds it lower, which holds off its running out
    // while the fade animation plays.
    if (playAnimatedTextureOnFade && life < 0.2f) {
        life = 0.2f;
        if (animatedTexture) animatedTexture->SetEnabled(true);
    }
    return true;
}

void Gib::Bounce(bool bounceX, bool bounceY) {
    // Loudness follows the speed on the axis that was hit, up to 0.1. A sideways hit at 105 gives
    // 0.05; at 63 or less it reaches no more than 0.03 and stays silent.
    if (soundHolder) {
        float volume = 0.0f;
        if (bounceX)
            volume = 0.1f * std::clamp(std::abs(xI) / 210.0f, 0.0f, 1.0f);
        else if (bounceY)
            volume = 0.1f * std::clamp(std::abs(yI) / 250.0f, 0.0f, 1.0f);
        if (volume > 0.03f)
            if (Sound* s = Sound::GetInstance())
                s->PlaySoundEffectAt(soundHolder->fallHitSound, volume, {x, y, 0.0f},
                                     1.0f + 4.0f * volume, true, false, false, 0.0f);
    }
    // Burning ground is the simulation's: one peer (the host) decides it for all.
    // Every peer's gib lands in its own place, so sends from every peer would light
    // the ground once per peer and differently on each.
    if (isOnFire) MapController::BurnGroundEverywhere(16.0f, x, y, groundLayer);
    if (_hasSmokeTrailCurrently) {
        smokeTrailBounces -= 1;
        if (smokeTrailBounces <= 0) _hasSmokeTrailCurrently = false;
    }
    // Called last because the volume above needs the speed of impact, which the base bounce may
    // change.
    BloodyShrapnel::Bounce(bounceX, bounceY);
}

void Gib::Death() {
    // Splinters take their place and speed from the piece, so they are thrown before the base
    // class ends it.
    if (gibType == DoodadGibsType::Wood)
        EC::CreateWoodParticles(x, y, 8, spriteWidth * 0.5f,
                                static_cast<float>(spritePixelHeight / 2), 150.0f, xI, yI,
                                static_cast<float>(EffectsRandom::Range(-200, 200)));
    BloodyShrapnel::Death();
}
