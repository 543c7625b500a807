// The effects' side of the village people's looks: the promotion bubble.
#include "effects/roster_looks_effects.hpp"
#include "effects/effects_controller.hpp"

RosterLooksEffects& RosterLooksEffects::Shared() {
    static RosterLooksEffects sink;
    return sink;
}

void RosterLooksEffects::PromotedBubble(float x, float y) {
    EffectsController::CreatePromotedBubble(x, y);
}
