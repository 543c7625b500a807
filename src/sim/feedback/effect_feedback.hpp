#pragma once
// What the simulation asks the effects to show and the sound to play: puffs,
// sprays, blood, explosions, gibs, sounds and reaction bubbles, each a virtual
// function that does nothing until the effects install their sink
// (view/effects/effects_feedback.hpp). Whatever the world needs back from one
// of them (an object it keeps, a value it reads) is not feedback and stays out.

#include "feedback/feedback_sink.hpp"

class EffectFeedback : public FeedbackSink<EffectFeedback> {
  public:
    // ---- raised by units, heroes, players, the map, terrain, triggers, ai and projectiles ----

    // ---- raised by enemies, objects and vehicles ----
};
