// The heroes' special bullets: the teleport's flash where the hero leaves and
// its burst where he lands (the level's teleport effects, or a white flash and
// a ring of air where it has none), the plasma bolt's blue pop, the magic a
// warlock's orb trails and the wind a boomerang whirls up.

#include "effects/creators/misc_creators.hpp"
#include "effects/creators/puff_creators.hpp"
#include "effects/effects_controller.hpp"
#include "effects/effects_feedback.hpp"

void EffectsFeedback::TeleportFlexOut(float x, float y) {
    if (MiscCreators::CreateTeleportFlexOut({x, y, 0.0f})) return;
    EffectsController::CreateSparkleDisappearEffect(x, y, 0.0f, 60.0f);
}

void EffectsFeedback::ShowTeleportFlexExplosion(float x, float y) {
    if (MiscCreators::CreateTeleportFlexExplosion({x, y, 0.0f})) return;
    EffectsController::CreateWhiteFlashPop(x, y);
}

void EffectsFeedback::XandruPlasmaPop(float x, float y) {
    PuffCreators::CreateXandruPlasmaPop(x, y);
}

void EffectsFeedback::SummonMagicParticle(float x, float y, float xI, float yI) {
    EffectsController::CreateSummonMagicParticle(x, y, xI, yI);
}

void EffectsFeedback::BoomerangWind(float x, float y, float z, float xI, float yI,
                                    engine::Transform* parent, float rotationSpeed,
                                    float rotation) {
    EffectsController::CreateBoomerangWindEffect(x, y, z, xI, yI, parent, rotationSpeed, rotation);
}
