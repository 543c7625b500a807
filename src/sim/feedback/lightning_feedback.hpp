#pragma once
// What a lightning hero's bolts look like: each bolt drawn from its start to
// its end (its damage has already been dealt by the world), and the cold flash
// of the whole picture as lightning strikes. Each virtual function does nothing
// until the effects install their sink (view/effects/fist_heroes_effects.cpp).

#include "engine/math/vector.hpp"
#include "feedback/feedback_sink.hpp"

namespace engine {
class GameObject;
}

class LightningFeedback : public FeedbackSink<LightningFeedback> {
  public:
    // A jagged bolt from `start` to `end`, drawn for the hero on `attacker`.
    virtual void LightningBolt(engine::GameObject& /*attacker*/, engine::Vector3 /*start*/,
                               engine::Vector3 /*end*/) {}
    virtual void LightningScreenFlash(float /*strength*/) {}
};
