/*
 * Scatters smoke and plays clips for a grenade's burst, with each random draw going through one
 * switch: the caller's seeded stream when given, else the effects' own.
 */
#include "projectiles/grenades/grenade_looks.hpp"

#include "core/random/effects_random.hpp"
#include "feedback/effect_feedback.hpp"

namespace grenade_looks {

float Value(Randomf* seeded) {
    return seeded ? seeded->value() : EffectsRandom::value();
}

engine::Vector2 InCircle(Randomf* seeded) {
    return seeded ? seeded->insideUnitCircle() : EffectsRandom::insideUnitCircle();
}

engine::Vector3 InSphere(Randomf* seeded) {
    if (seeded) return seeded->insideUnitSphere();
    // A direction times an even draw gathers points towards the centre, unlike an even fill.
    return EffectsRandom::onUnitSphere() * EffectsRandom::value();
}

void SmokePuffs(Randomf* seeded, float x, float y, float range, float delayM) {
    auto& fx = EffectFeedback::Get();
    for (int kind = 1; kind <= 2; ++kind)
        for (int i = 0; i < 3; ++i) {
            // The same `u` sets place and drift, so a puff moves outward: at range 48, up to 12
            // away and 144 fast.
            const engine::Vector2 u = InCircle(seeded);
            const float delay = (i < 2 ? delayM : 0.2f) * Value(seeded);
            engine::Vector3 v{3.0f * range * u.x, 3.0f * range * u.y, 0.0f};
            if (kind == 1 && i == 2) v = InSphere(seeded) * (3.0f * range);
            fx.GrenadeSmoke(kind, x + u.x * range / 4.0f, y + u.y * range / 4.0f, delay, v);
        }
}

void Play(const std::string& clip, float volume, float x, float y) {
    EffectFeedback::Get().PlaySound(clip, volume, {x, y, 0.0f}, 1.0f);
}

}  // namespace grenade_looks
