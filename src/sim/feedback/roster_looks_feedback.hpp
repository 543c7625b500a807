#pragma once
// What the village's people show beyond the soldiers' looks: the bubble over
// an armed villager promoted by his first kill. Each virtual function does
// nothing until the effects install their sink (view/effects/roster_looks_effects.cpp).

#include "feedback/feedback_sink.hpp"

class RosterLooksFeedback : public FeedbackSink<RosterLooksFeedback> {
  public:
    virtual void PromotedBubble(float /*x*/, float /*y*/) {}
};
