// How a torn-apart unit flies to pieces (gibs and blood by the kind of damage,
// the blood sprayed on the ground, the plasma blast), and the afflictions that
// take the controls away for a while: stun, blindness, dance and freeze, with
// their stars and the frozen look.
//
// The frozen look is a material of the unit's own on the frozen shader, one for
// the body and one for the gun, made on the first freeze; the ice thickens from
// nothing to full in a second and a third, and thawing gives both renderers
// their own materials back. It is only a look: nothing the game decides reads it.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>

#include "core/random/effects_random.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/map_controller.hpp"
#include "rules/game_mode_controller.hpp"
#include "terrain/block.hpp"
#include "units/character_controller.hpp"
#include "units/oily_look.hpp"
#include "units/unit_blasts.hpp"

namespace {
// The code below drives this shader through two properties: `_FrozenCol` for the tint and
// `_Frozen` for how far the ice has grown, 0 to 1.
constexpr std::string_view kFrozenShader = "Unlit/Depth Cutout With Image - Frozen";
// The colour of the ice.
constexpr engine::Color kFrozenColor{0.094f, 0.388f, 0.718f, 1.0f};
// How fast the ice thickens, a second.
constexpr float kFreezeRate = 0.75f;

// A frozen look over `texture`, whose cells are `w` by `h` pixels.
std::shared_ptr<engine::Material> FrozenMaterial(engine::Texture* texture, int w, int h) {
    auto m = oily_look::CoatMaterial(kFrozenShader, "Frozen", texture, w, h);
    m->SetColor("_FrozenCol", kFrozenColor);
    return m;
}

float Sign() {
    return EffectsRandom::value() < 0.5f ? -1.0f : 1.0f;
}
}  // namespace

// ---- gibs ----

void TestMarvadiAnim::CreateGibEffects(DamageType damageType, float gxI, float gyI) {
    // A unit already marked destroyed throws no second set of gibs. The flag is only read here,
    // not set.
    if (destroyed) return;
    // Whole-number division: an amount of 30 gives 7 for each burst, and anything below 4 gives 0.
    const int n = bloodCountAmount / 4;
    const float h = 0.5f * gxI;
    auto blood = [&](float force, float bxI, float byI) {
        EffectFeedback::Get().BloodParticles(bloodColor, x, y + 6.0f, n, 5.0f, 5.0f, force, bxI,
                                             byI);
    };
    auto material = sprite ? sprite->sharedMaterial() : nullptr;
    switch (damageType) {
        // The gibs and blood take the impulse unchanged, where the other cases halve, quarter or
        // replace it.
        case DamageType::BittenBySandworm:
            EffectFeedback::Get().GibsThrown(*this, material, x, y, 1.0f, 1.0f, gxI, gyI);
            blood(1.0f, gxI, gyI);
            break;
        // The upward throw is fixed, so `gyI` plays no part. Blood leaves in mirrored pairs around
        // the halved sideways impulse: with h at 20 and s at 1, the first pair goes at 170 and
        // -130.
        case DamageType::OutOfBounds: {
            EffectFeedback::Get().GibsThrown(*this, material, x, y, 140.0f, 140.0f, h, 300.0f);
            float s = Sign();
            blood(66.0f, h + 150.0f * s, 75.0f);
            blood(66.0f, h - 150.0f * s, 75.0f);
            // The new sign decides which side gets which of the two random heights, as each call
            // draws its own.
            s = Sign();
            blood(55.0f, h + 100.0f * s, 125.0f + 150.0f * EffectsRandom::value());
            blood(55.0f, h - 100.0f * s, 125.0f + 150.0f * EffectsRandom::value());
            break;
        }
        // Flatter than leaving the bounds: the first pair goes out 200 to each side but rises at
        // only 25.
        case DamageType::Crush: {
            EffectFeedback::Get().GibsThrown(*this, material, x, y, 180.0f, 40.0f, h, 100.0f);
            float s = Sign();
            blood(45.0f, h + 200.0f * s, 25.0f);
            blood(45.0f, h - 200.0f * s, 25.0f);
            s = Sign();
            for (float side : {1.0f, -1.0f}) {
                // Drawn into named values because C++ does not fix the order in which call
                // arguments are evaluated; this keeps the sequence of draws settled.
                const float r = EffectsRandom::value(), r2 = EffectsRandom::value();
                blood(25.0f, h + side * s * (100.0f + 100.0f * r), 25.0f + 200.0f * r2);
            }
            break;
        }
        default:
            CreateGibs(gxI, gyI);
    }
    // Ice dust comes on top of whatever the damage threw. PlayGibSound below makes the same frozen
    // test, so look and sound agree.
    if (frozenTime > 0.0f)
        EffectFeedback::Get().FrozenShatterDust(x, y + 6.0f, 0.0f, n, 5.0f, 5.0f, 55.0f, h,
                                                0.25f * gyI + 60.0f);
    PlayGibSound();
    // The full blood amount serves as the reach, so a unit with more blood stains ground further
    // away.
    SprayBlood(static_cast<float>(bloodCountAmount), bloodColor);
}

// A quarter of the impulse is kept and 60 added upward, so pieces hop even from a still unit: an
// impulse of (100, 40) becomes (25, 70).
void TestMarvadiAnim::CreateGibs(float gxI, float gyI) {
    EffectFeedback::Get().GibsThrown(*this, sprite ? sprite->sharedMaterial() : nullptr, x, y,
                                     100.0f, 100.0f, 0.25f * gxI, 0.25f * gyI + 60.0f);
}

void TestMarvadiAnim::SprayBlood(float range, BloodColor color) {
    // Only the direction of this random point matters. It is scaled to length 1, and a point
    // exactly at the centre falls back to the right rather than dividing by zero.
    const engine::Vector2 d = EffectsRandom::insideUnitCircle();
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    const engine::Vector3 dir = len > 0.0f ? engine::Vector3{d.x / len, d.y / len, 0.0f}
                                           : engine::Vector3{1.0f, 0.0f, 0.0f};
    if (auto hit =
            Map::Collision().Raycast({x, y + 4.0f, 0.0f}, dir, range, Map::State().groundLayer))
        if (Block* block = hit->object ? hit->object->GetComponent<Block>() : nullptr) {
            block->Bloody(hit->normal, color);
            block->Bloody(hit->normal, color);
        }
    // Doodads within range are bloodied whether or not the ray met a block.
    Map::BloodyDoodads(x, y, range);
}

// Answers whether plasma killed the unit, and if so adds 100 to the caller's upward impulse. It
// must therefore run before that impulse is used for the gibs; without plasma damage the impulse
// stays as it was.
bool TestMarvadiAnim::CheckPlasmaDeath(float&, float& yGibI) {
    if (plasmaDamage < 1) return false;
    yGibI += 100.0f;
    EffectFeedback::Get().WhiteFlashPop(x, y + 8.0f);
    // Only a unit last hurt by an explosion blasts the ground and the units around it. The flash,
    // the shake and the disturbed wildlife and trees come with every plasma death.
    if (lastDamageType == DamageType::Explosion) {
        MapController::DamageGround(this, 5, DamageType::Plasma, 28.0f, x, y, {}, false);
        MapUnitBlasts::ExplodeUnits(this, 15, DamageType::Plasma, 44.0f, 32.0f, x, y, 150.0f, 90.0f,
                                    15, false, true, true);
        // A random vector of length up to 1, nudged upward by 0.1 so the smoke tends to rise.
        auto v = [] {
            return engine::Vector3{0.0f, 0.1f, 0.0f} +
                   EffectsRandom::onUnitSphere() * EffectsRandom::value();
        };
        engine::Vector3 first = v();
        EffectFeedback::Get().Smoke(x, y + 5.0f, 0.3f * EffectsRandom::value(), first * 60.0f);
        for (int i = 0; i < 4; ++i) {
            // The same vector gives the start and the motion, so each puff drifts away from the
            // middle: (0.5, 0.6) starts 4 to the right and 7.4 up, and moves at (60, 72).
            const engine::Vector3 w = v();
            EffectFeedback::Get().Smoke(x + 8.0f * w.x, y + 5.0f + 4.0f * w.y,
                                        0.3f * EffectsRandom::value(), w * 120.0f);
        }
    }
    CameraFeedback::Get().Shake(0.4f, 4.0f, transform().position());
    Map::DisturbWildLife(x, y, 90.0f, 15);
    Map::ShakeTrees(x, y, 60.0f, 32.0f, 80.0f);
    return true;
}

void TestMarvadiAnim::CreateElectricShockPuff(float yOffset) {
    // The first two draws place the puff up to 1 either side of the unit and 7 to 9 above the
    // given offset.
    const float r1 = EffectsRandom::value(), r2 = EffectsRandom::value(),
                r3 = EffectsRandom::value();
    EffectFeedback::Get().ElectricShock(x - 1.0f + 2.0f * r1, y + yOffset + 9.0f - 2.0f * r2,
                                        transform().position().z - 5.0f, 0.02f * r3,
                                        {0.0f, 0.0f, 0.1f}, transform());
}

// ---- stun, blindness, dance and freeze ----

void TestMarvadiAnim::Stun(float time) {
    Stop();
    // Replaces the time left rather than adding to it, so a short stun cuts a longer one down.
    stunTime = time;
    // RunBlindStars leaves the counter below zero after a star; lifting it to 0 brings the first
    // star of a new stun sooner.
    if (blindCounter < 0.0f) blindCounter = 0.0f;
    // Longer stuns delay the voice more, within 0.2 to 0.7 seconds. A stun of 0.33 gives about
    // 0.25 plus the random part, and from about 3.4 seconds on the result is 0.7.
    stunVocalDelay = std::clamp(0.15f * time + 0.2f + 0.5f * EffectsRandom::value(), 0.2f, 0.7f);
}

void TestMarvadiAnim::Stun() {
    Stun(0.33f);
}

// Blindness runs on the stun timer. For a hero in a deathmatch 3 seconds become 0.9, and the
// shortened time also sets the voice delay.
void TestMarvadiAnim::Blind(float time) {
    Stop();
    if (IsHero() && GameModeController::GetGameMode() == GameMode::DeathMatch) time *= 0.3f;
    stunTime = time;
    stunVocalDelay = std::clamp(0.15f * time + 0.2f + 0.5f * EffectsRandom::value(), 0.2f, 0.7f);
}

void TestMarvadiAnim::Blind() {
    Stop();
    stunTime = 3.0f;
    stunVocalDelay = std::clamp(0.65f + 0.5f * EffectsRandom::value(), 0.2f, 0.7f);
}

// Stunning for the same time takes the controls away, while `dancingTime` keeps RunBlindStars from
// showing stars.
void TestMarvadiAnim::Dance(float time) {
    dancingTime = time;
    Stun(time);
}

// Each material is stored once and not overwritten. It has to be taken before the frozen look goes
// on, or thawing would put the ice back.
void TestMarvadiAnim::TakeDefaultMaterials() {
    if (engine::SpriteSM* body = Sprite(); body != nullptr && !defaultMaterial)
        defaultMaterial = body->sharedMaterial();
    if (engine::SpriteSM* gun = gunSprite.get(); gun != nullptr && !gunMaterial)
        gunMaterial = gun->sharedMaterial();
}

void TestMarvadiAnim::Freeze(float time) {
    // Entered only from the thawed state. Freezing a frozen unit just resets its time: the ice
    // keeps its thickness and there is no second scream.
    if (frozenTime <= 0.0f) {
        TakeDefaultMaterials();
        engine::SpriteSM* body = Sprite();
        if (!_frozenMaterial && defaultMaterial)
            _frozenMaterial =
                FrozenMaterial(defaultMaterial->mainTexture(), spritePixelWidth, spritePixelHeight);
        engine::SpriteSM* gun = gunSprite.get();
        if (!_frozenGunMaterial && gun != nullptr && gun->sharedMaterial())
            _frozenGunMaterial = FrozenMaterial(gun->sharedMaterial()->mainTexture(),
                                                gunSpritePixelWidth, gunSpritePixelHeight);
        if (_frozenMaterial) {
            // The material is kept from one freeze to the next, so the thickness it last reached
            // must be cleared.
            _frozenMaterial->SetFloat("_Frozen", 0.0f);
            if (body != nullptr) body->SetSharedMaterial(_frozenMaterial);
        }
        if (_frozenGunMaterial) {
            _frozenGunMaterial->SetFloat("_Frozen", 0.0f);
            if (gun != nullptr) gun->SetSharedMaterial(_frozenGunMaterial);
        }
        frozenTime = time;  // the frozen cells show at once
        AnimateFrozen();
        PlayFreezeScreamSound();
    }
    Stop();
    // The new time replaces the old: a freeze of 2 with 5 left leaves 2.
    frozenTime = time;
}

// The frozen materials are kept for the next freeze. A renderer whose own material was not stored
// is left as it is.
void TestMarvadiAnim::UnFreeze() {
    frozenTime = 0.0f;
    if (engine::SpriteSM* body = Sprite(); body != nullptr && defaultMaterial)
        body->SetSharedMaterial(defaultMaterial);
    if (engine::SpriteSM* gun = gunSprite.get(); gun != nullptr && gunMaterial)
        gun->SetSharedMaterial(gunMaterial);
}

void TestMarvadiAnim::RaiseFrozenLook() {
    if (!_frozenMaterial) return;
    // A `t` of 0.1 adds 0.075, and the clamp stops the growth at 1. The gun copies the body's
    // value, so both ice over evenly.
    const float v = std::clamp(_frozenMaterial->GetFloat("_Frozen") + kFreezeRate * t, 0.0f, 1.0f);
    _frozenMaterial->SetFloat("_Frozen", v);
    if (_frozenGunMaterial) _frozenGunMaterial->SetFloat("_Frozen", v);
}

void TestMarvadiAnim::AnimateFrozen() {
    DeactivateGun();
    Sprite();
    // Cycles three cells of one row. The double remainder keeps negative frames in range, as C++
    // gives -1 % 3 as -1: frame -1 shows column 2, and frame 4 shows column 1.
    SetLowerLeftPixel(static_cast<float>(spritePixelWidth * (((frame() % 3) + 3) % 3)),
                      static_cast<float>(spritePixelHeight * 11));
}

void TestMarvadiAnim::RunBlindStars() {
    if (dancingTime > 0.0f) return;
    blindCounter += t;
    if (blindCounter <= 0.1f) return;
    // Taking off 0.5 instead of clearing keeps the overshoot, so stars stay evenly spaced: a count
    // of 0.12 drops to -0.38 and must climb past 0.1 again. One call shows at most one star.
    blindCounter -= 0.5f;
    const float r = EffectsRandom::value();
    EffectFeedback::Get().ShrapnelBlindStar(x + 2.0f * r - 1.0f, y + 6.0f + 1.4f * height, 2.0f,
                                            2.0f, 1.0f, 0.0f, 20.0f, &transform());
}
