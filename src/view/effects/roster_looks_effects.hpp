#pragma once
// The effects' side of the village people's looks (feedback/roster_looks_feedback.hpp),
// installed with the effects controller.

#include "feedback/roster_looks_feedback.hpp"

class RosterLooksEffects final : public RosterLooksFeedback {
  public:
    // The one sink; it keeps no state, so every engine shares it.
    static RosterLooksEffects& Shared();
    void PromotedBubble(float x, float y) override;
};
