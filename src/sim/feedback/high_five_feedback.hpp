#pragma once
// The bubble over a hero's raised hand. What is shown keeps the bubble on the
// hero (a child of its object), so the world only says when it shows, goes
// away, or stops.

#include "feedback/feedback_sink.hpp"

class HighFiveFeedback : public FeedbackSink<HighFiveFeedback> {
  public:
    // Shows the bubble over `hero` again from its start; the first time it is
    // made, 20 over the hero.
    virtual void HighFiveBubbleShown(engine::Transform& hero) {}
    // Sends the hero's bubble away, when it has one.
    virtual void HighFiveBubbleGoesAway(engine::Transform& hero) {}
    // Stops the hero's bubble (it leaves, even one told to stay), when one is showing.
    virtual void HighFiveBubbleStopped(engine::Transform& hero) {}
};
