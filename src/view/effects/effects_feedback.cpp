#include "effects/effects_feedback.hpp"

#include "effects/effects_controller.hpp"

EffectsFeedback& EffectsFeedback::Shared() {
    static EffectsFeedback sink;
    return sink;
}

// ---- raised by units, heroes, players, the map, terrain, triggers, ai and projectiles ----

// ---- raised by enemies, objects and vehicles ----
