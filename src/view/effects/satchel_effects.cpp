// The looks of satchel charges and the grenades that stick: the blast's debris
// and flames, the turkey's huge blast, a rolling bomb's bounce puff and the alien
// lure's purple smoke, each made by the scene's effects controller (nothing
// without one).

#include "effects/effects_controller.hpp"
#include "effects/effects_feedback.hpp"
#include "effects/puffs/puff.hpp"
#include "effects/sprites/flicker_fader.hpp"
#include "engine/math/quaternion.hpp"
#include "projectiles/shrapnel.hpp"

namespace {
using EC = EffectsController;
}  // namespace

// The controller is looked up because the stone template is read from it; without one no shrapnel
// is made.
void EffectsFeedback::SatchelShrapnel(float x, float y, float radius, float force, int count,
                                      float xI, float yI) {
    if (EC* c = EC::instance())
        EC::CreateShrapnel(c->shrapnelStonePrefab.get(), x, y, radius, force,
                           static_cast<float>(count), xI, yI);
}

void EffectsFeedback::SatchelFireFlicker(int kind, float x, float y, float delay,
                                         engine::Vector3 velocity) {
    EC* c = EC::instance();
    if (!c) return;
    FlickerFader* flames[] = {c->flame1Prefab.get(), c->flame2Prefab.get(), c->flame3Prefab.get()};
    // Wraps any kind into 0 to 2. The remainder keeps its sign in C++, so -1 would index before
    // the array; adding 3 and wrapping again gives 2, the third flame, while 4 gives 1. An unset
    // template is null and makes no flame.
    if (FlickerFader* flame = flames[((kind % 3) + 3) % 3])
        EC::CreateEffect(flame, x, y, 0.0f, delay, velocity);
}

void EffectsFeedback::ShowMassiveExplosion(float x, float y, float offsetXRadius,
                                           float offsetYRadius, float disturbRange, float delayM,
                                           float puffSpeed, float shakeM, float volume,
                                           int extraExplosionsCount, int shrapnelCount,
                                           float shrapnelForce, float lowPassFrequencyLossM,
                                           float flashEffectM) {
    // No template is needed from the controller, so the values go straight on. Most neighbours are
    // floats, and the compiler will not catch a swapped pair.
    EC::CreateMassiveExplosion(x, y, offsetXRadius, offsetYRadius, disturbRange, delayM, puffSpeed,
                               shakeM, volume, extraExplosionsCount, shrapnelCount, shrapnelForce,
                               lowPassFrequencyLossM, flashEffectM);
}

void EffectsFeedback::BombBouncePuff(float x, float y, float z, float angle) {
    EC* c = EC::instance();
    if (!c || !c->fallPoof1Prefab) return;
    // The angle is set afterwards, on the puff that came back, and only if there is one. It lasts
    // only on a template without correctRotation, since Puff::LateUpdate turns such puffs upright
    // again.
    if (Puff* puff = EC::CreateEffect(c->fallPoof1Prefab.get(), x, y, z, 1, 1, BloodColor::None))
        puff->transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, angle));
}

void EffectsFeedback::PurplePlumeParticle(float x, float y, float z, float force, float xI,
                                          float yI, float lifeM, float sizeM) {
    // Again a row of plain floats, so the order must match the creator's.
    EC::CreatePurplePlumeParticle(x, y, z, force, xI, yI, lifeM, sizeM);
}
