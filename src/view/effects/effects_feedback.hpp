#pragma once
// The effects' side of the simulation's effect feedback: every call goes to the
// creators of the scene's EffectsController (which do nothing without one).
// Installed on its engine when an EffectsController wakes.

#include "feedback/effect_feedback.hpp"

class EffectsFeedback final : public EffectFeedback {
  public:
    // The one sink of the effects; it keeps no state, so every engine shares it.
    static EffectsFeedback& Shared();

    // ---- raised by units, heroes, players, the map, terrain, triggers, ai and projectiles ----

    // ---- raised by enemies, objects and vehicles ----
};
