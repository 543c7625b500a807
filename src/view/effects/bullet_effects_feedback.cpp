// The heroes' special bullets: the teleport's flash where the hero leaves and
// its burst where he lands (the level's teleport effects, or a white flash and
// a ring of air where it has none), and the plasma bolt's blue pop.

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
