// The grenades' smoke, flames, pieces and splashes: the molotov's fire, the
// cluster's pops, the coconut's and the bag's mess and the tear gas cloud, and
// the looks a grid blast gives the cells it floods, drawn from the level's
// effect templates.

#include <cmath>

#include "effects/effects_controller.hpp"
#include "effects/effects_feedback.hpp"
#include "effects/puffs/puff.hpp"
#include "effects/small/small_effects.hpp"
#include "effects/sprites/flicker_fader.hpp"
#include "engine/math/quaternion.hpp"
#include "projectiles/shrapnel.hpp"

namespace {
using EC = EffectsController;
}  // namespace

// Prefers the spark piece and falls back on stone shrapnel when the level has none. Without a
// controller there is no template to copy, so nothing is drawn; the other calls here that read
// templates return early in the same way.
void EffectsFeedback::GrenadeShrapnel(float x, float y, float radius, float force, int count,
                                      float xI, float yI) {
    EC* c = EC::instance();
    if (!c) return;
    ::Shrapnel* piece =
        c->explosionSparkShrapnel ? c->explosionSparkShrapnel.get() : c->shrapnelStonePrefab.get();
    EC::CreateShrapnel(piece, x, y, radius, force, static_cast<float>(count), xI, yI);
}

// Kind 1 takes the first small smoke and any other number the second, so an unknown kind still
// draws something.
void EffectsFeedback::GrenadeSmoke(int kind, float x, float y, float delay,
                                   engine::Vector3 velocity) {
    EC* c = EC::instance();
    if (!c) return;
    Puff* puff = kind == 1 ? c->smokeSmall1Prefab.get() : c->smokeSmall2Prefab.get();
    // The cast gives the null a pointer type, which helps settle the choice among the CreateEffect
    // overloads.
    EC::CreateEffect(puff, x, y, 0.0f, delay, velocity, static_cast<engine::Transform*>(nullptr));
}

// Kinds 1 and 2 have their own flames; every other number gets the third.
void EffectsFeedback::GrenadeFlame(int kind, float x, float y, float delay,
                                   engine::Vector3 velocity) {
    EC* c = EC::instance();
    if (!c) return;
    FlickerFader* flame = kind == 1   ? c->flame1Prefab.get()
                          : kind == 2 ? c->flame2Prefab.get()
                                      : c->flame3Prefab.get();
    // This overload has no number between y and delay, while the one in ScaledFlame takes a 0.0f
    // there. The arguments are nearly all floats, so one added or dropped can pick another
    // overload or shift the delay without a compile error.
    EC::CreateEffect(flame, x, y, delay, velocity);
}

// Chooses the flame by the same rule as GrenadeFlame, so a change to the kinds has to be made in
// both.
void EffectsFeedback::ScaledFlame(int kind, float x, float y, float delay, float xScale,
                                  float yScale, engine::Vector3 velocity) {
    EC* c = EC::instance();
    if (!c) return;
    FlickerFader* flame = kind == 1   ? c->flame1Prefab.get()
                          : kind == 2 ? c->flame2Prefab.get()
                                      : c->flame3Prefab.get();
    EC::CreateEffect(flame, x, y, 0.0f, delay, xScale, yScale, velocity);
}

// This call and the particle calls below pass their arguments straight to static controller
// functions. They read no template here, so they fetch no instance.
void EffectsFeedback::SmallExplosion(float x, float y, float z, float shakeM, float volume) {
    EC::CreateSmallExplosion(x, y, z, shakeM, volume);
}

void EffectsFeedback::DirtParticles(float x, float y, int count, float offsetRadius, float force,
                                    float xI, float yI) {
    EC::CreateDirtParticles(x, y, count, offsetRadius, force, xI, yI);
}

void EffectsFeedback::DirtWhiteParticles(float x, float y, int count, float offsetRadius,
                                         float force, float xI, float yI, engine::Color color1,
                                         engine::Color color2) {
    EC::CreateDirtWhiteParticles(x, y, count, offsetRadius, force, xI, yI, color1, color2);
}

// Unlike the dirt calls, this one takes a separate scatter radius for each axis, so the splash can
// be wider than it is tall.
void EffectsFeedback::WhiteSplash(BloodColor color, float x, float y, float z, int count,
                                  float offsetXRadius, float offsetYRadius, float force, float xI,
                                  float yI) {
    EC::CreateSemenParticles(color, x, y, z, count, offsetXRadius, offsetYRadius, force, xI, yI);
}

void EffectsFeedback::EvilFloatParticle(float x, float y, float force, float xI, float yI) {
    EC::CreateEvilFloatParticle(x, y, force, xI, yI);
}

void EffectsFeedback::TearGasPuff(float x, float y) {
    EC* c = EC::instance();
    if (!c) return;
    // The cloud is the level's thick smoke, tinted the sickly yellow of the gas.
    if (Puff* p = EC::CreateEffect(c->smokeSmall3Prefab.get(), x, y, 0.0f, 0.0f, {},
                                   static_cast<engine::Transform*>(nullptr))) {
        // Size and tint go on the puff that was returned, not on the template, which the tear gas
        // spawner below also uses.
        p->transform().SetLocalScale({2.5f, 2.5f, 1.0f});
        // The last value is the alpha: at 0.85 a little of the scene still shows through.
        p->SetColor({0.8f, 0.85f, 0.35f, 0.85f});
    }
}

// ---- a grid blast's looks at the cells it floods ----

void EffectsFeedback::GridBlastPuff(BlastPuffLook look, float x, float y, float delay, float angle,
                                    bool mirrorX) {
    EC* c = EC::instance();
    if (!c) return;
    // Stays null when look matches no case or the level lacks that template. The null goes on to
    // CreateEffect, and the check after it skips the turning when no puff comes back.
    Puff* original = nullptr;
    // There is no default case, so a compiler set to warn about unhandled enum values can point
    // out a look that was added to BlastPuffLook but not here.
    switch (look) {
        case BlastPuffLook::FlameCandle1:
            original = c->flameCandle1Prefab.get();
            break;
        case BlastPuffLook::FlameCandle2:
            original = c->flameCandle2Prefab.get();
            break;
        case BlastPuffLook::WhiteFlashPopSmall:
            original = c->whiteFlashPopSmallPrefab.get();
            break;
        case BlastPuffLook::DisappearRing:
            original = c->puffDisappearRingPrefab.get();
            break;
        case BlastPuffLook::SmokeSmall1:
            original = c->smokeSmall1Prefab.get();
            break;
        case BlastPuffLook::SmokeSmall2:
            original = c->smokeSmall2Prefab.get();
            break;
    }
    Puff* puff =
        EC::CreateEffect(original, x, y, 0.0f, delay, {}, static_cast<engine::Transform*>(nullptr));
    if (puff == nullptr) return;
    // Turns about z only, which keeps the puff flat in the plane of the picture.
    puff->transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, angle));
    engine::Vector3 scale = puff->transform().localScale();
    // Taking the absolute value first makes the result depend on mirrorX alone: 1.5 and -1.5 both
    // become -1.5 when mirrored and 1.5 when not. A plain change of sign would turn an already
    // mirrored puff back.
    scale.x = mirrorX ? -std::abs(scale.x) : std::abs(scale.x);
    puff->transform().SetLocalScale(scale);
}

void EffectsFeedback::GridBlastFlash(BlastFlashLook look, float x, float y, float delay) {
    EC* c = EC::instance();
    if (!c) return;
    // The third flame is the fallback here, so a new BlastFlashLook value would show it until it
    // gets a branch of its own. In GridBlastPuff an unhandled look leaves the template null
    // instead.
    FlickerFader* flame = look == BlastFlashLook::Flame1   ? c->flame1Prefab.get()
                          : look == BlastFlashLook::Flame2 ? c->flame2Prefab.get()
                                                           : c->flame3Prefab.get();
    EC::CreateEffect(flame, x, y, 0.0f, delay, {});
}

void EffectsFeedback::GridBlastPuffSpawner(BlastSpawnerLook look, float x, float y) {
    EC* c = EC::instance();
    if (!c) return;
    switch (look) {
        case BlastSpawnerLook::TearGasCloud: {
            // The gas hangs over the cell a while, small puffs of smoke rising
            // in front of it and behind.
            auto& go = engine::GameObject::Create("Tear Gas Cloud");
            // Placed before the spawner is added, so anything the component does on being added
            // already sees the right cell.
            go.transform().SetPosition({x, y, 0.0f});
            auto& spawner = go.AddComponent<PuffSpawner>();
            // The lists and rates are filled in after AddComponent, so code that runs during that
            // call sees only the spawner's defaults. Each cloud gets its own lists, and changing
            // them leaves other clouds alone.
            spawner.foregroundPuffPrefabs = {c->smokeSmall1Prefab, c->smokeSmall2Prefab};
            spawner.backgroundPuffPrefabs = {c->smokeSmall3Prefab};
            // Front and back have separate rates, so one layer can be tuned without touching the
            // other.
            spawner.foregroundSpawnRate = 0.6f;
            spawner.backgroundSpawnRate = 0.9f;
            break;
        }
    }
}
