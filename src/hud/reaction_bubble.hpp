#pragma once
// The pop-up sign over units and objects: it rises 5 units into place, stays a
// moment and goes away.

#include "engine/engine.hpp"

class ReactionBubble : public engine::Behaviour {
    KAVOX_COMPONENT(ReactionBubble, engine::Behaviour)

  public:
    ReactionBubble() = default;
    float showTime = 1.2f;  // seconds shown before it goes
    float riseTime = 0.15f;

    // Back 5 units below its resting height, counters reset, shown again.
    void RestartBubble();
    void GoAway();
    bool showing() const { return showing_; }

    void Update() override;

  private:
    float counter_ = 0.0f;
    float restY_ = 0.0f;
    bool showing_ = false;
};
