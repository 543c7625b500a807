// The looks of the flex powers, the hero perks and the drones: the glow over a
// flexing hero, the slam's ground wave, jetpack flames and fart clouds.

#include "effects/effects_controller.hpp"
#include "effects/effects_feedback.hpp"

namespace {
constexpr const char* kFlexGlow = "Flex Effect";
}  // namespace

void EffectsFeedback::FlexEffectMade(engine::Transform& hero, int kind) {
    FlexEffectGone(hero);
    // The controller's overlay of the power: golden light, shield, or air.
    engine::GameObject* glow = kind == 1   ? EffectsController::CreateFlexEffectGolden(&hero)
                               : kind == 2 ? EffectsController::CreateFlexEffectInvulnerable(&hero)
                                           : EffectsController::CreateFlexEffectAir(&hero);
    if (glow != nullptr) glow->SetName(kFlexGlow);
}

void EffectsFeedback::FlexEffectSound(engine::Transform& hero, int kind) {
    const engine::Vector3 at = hero.position();
    PlaySound(kind == 2 ? "flex_shield" : "flex_chime", 0.5f, at, 1.0f);
}

void EffectsFeedback::FlexEffectGone(engine::Transform& hero) {
    if (engine::Transform* glow = hero.Find(kFlexGlow))
        engine::Engine::Current().Destroy(glow->gameObject());
}

void EffectsFeedback::JetpackFlame(float x, float y, engine::Vector3 velocity) {
    EffectsController::CreatePlumeParticle(x, y, 4.0f, 4.0f, velocity.x, velocity.y, 0.4f, 1.3f);
}

void EffectsFeedback::FartCloud(float x, float y, engine::Vector3 velocity) {
    EffectsController::CreateNinjaSmokeEffect(x, y, velocity.x, velocity.y);
}
