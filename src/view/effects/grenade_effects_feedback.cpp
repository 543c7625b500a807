// The grenades' smoke, flames, pieces and splashes: the molotov's fire, the
// cluster's pops, the coconut's and the bag's mess and the tear gas cloud, drawn
// from the level's effect templates.

#include "effects/effects_controller.hpp"
#include "effects/effects_feedback.hpp"
#include "effects/puffs/puff.hpp"
#include "effects/sprites/flicker_fader.hpp"
#include "projectiles/shrapnel.hpp"

namespace {
using EC = EffectsController;
}  // namespace

void EffectsFeedback::GrenadeShrapnel(float x, float y, float radius, float force, int count,
                                      float xI, float yI) {
    EC* c = EC::instance();
    if (!c) return;
    ::Shrapnel* piece =
        c->explosionSparkShrapnel ? c->explosionSparkShrapnel.get() : c->shrapnelStonePrefab.get();
    EC::CreateShrapnel(piece, x, y, radius, force, static_cast<float>(count), xI, yI);
}

void EffectsFeedback::GrenadeSmoke(int kind, float x, float y, float delay,
                                   engine::Vector3 velocity) {
    EC* c = EC::instance();
    if (!c) return;
    Puff* puff = kind == 1 ? c->smokeSmall1Prefab.get() : c->smokeSmall2Prefab.get();
    EC::CreateEffect(puff, x, y, 0.0f, delay, velocity, static_cast<engine::Transform*>(nullptr));
}

void EffectsFeedback::GrenadeFlame(int kind, float x, float y, float delay,
                                   engine::Vector3 velocity) {
    EC* c = EC::instance();
    if (!c) return;
    FlickerFader* flame = kind == 1   ? c->flame1Prefab.get()
                          : kind == 2 ? c->flame2Prefab.get()
                                      : c->flame3Prefab.get();
    EC::CreateEffect(flame, x, y, delay, velocity);
}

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
        p->transform().SetLocalScale({2.5f, 2.5f, 1.0f});
        p->SetColor({0.8f, 0.85f, 0.35f, 0.85f});
    }
}
