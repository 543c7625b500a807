#pragma once
// The effects' side of the bubble over a raised hand
// (feedback/high_five_feedback.hpp), installed with the effects controller: an
// open palm in a reaction bubble, a child of the hero made the first time it
// shows.

#include "feedback/high_five_feedback.hpp"

class HighFiveBubbles final : public HighFiveFeedback {
  public:
    // The one sink; the bubbles live on the heroes, so every engine shares it.
    static HighFiveBubbles& Shared();
    // The name of the bubble's object under its hero.
    static constexpr const char* kName = "High five bubble";
    void HighFiveBubbleShown(engine::Transform& hero) override;
    void HighFiveBubbleGoesAway(engine::Transform& hero) override;
    void HighFiveBubbleStopped(engine::Transform& hero) override;
};
