#pragma once
// The bubble with the player's number over a player's hero. What is shown keeps
// the bubble on the hero (a child of its object), so the world only asks
// whether a hero can show one, and says when it shows (to stay up or to leave
// by itself, or for a given life), when it stops, and asks whether it shows.

#include "feedback/feedback_sink.hpp"

class PlayerBubbleFeedback : public FeedbackSink<PlayerBubbleFeedback> {
  public:
    // Whether `hero` of slot `playerNum` (0 to 3) has a bubble to show.
    virtual bool HasPlayerBubble(engine::Transform& /*hero*/, int /*playerNum*/) { return false; }
    // Shows the bubble of slot `playerNum` over `hero` again from its start,
    // made the first time; it stays up while `stay` holds, else leaves by itself.
    virtual void PlayerBubbleRestarted(engine::Transform& /*hero*/, int /*playerNum*/,
                                       bool /*stay*/) {}
    // The same, to leave after `life` seconds.
    virtual void PlayerBubbleRestartedFor(engine::Transform& /*hero*/, int /*playerNum*/,
                                          float /*life*/) {}
    // Stops every player's bubble over `hero` that is showing (it leaves, even
    // one told to stay).
    virtual void PlayerBubblesStopped(engine::Transform& /*hero*/) {}
    virtual bool PlayerBubbleShowing(engine::Transform& /*hero*/, int /*playerNum*/) {
        return false;
    }
};
