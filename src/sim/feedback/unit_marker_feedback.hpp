#pragma once
// What the world tells what is shown about marking its units: a hero was set
// up (or revived), so it wears the marker of its player's colour; a player's
// unit started, so it carries its light.

#include "feedback/feedback_sink.hpp"

class Unit;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class UnitMarkerFeedback : public FeedbackSink<UnitMarkerFeedback> {
  public:
    // `hero` now plays for its player: show that player's marker over it.
    virtual void HeroSetUp(Unit& hero) {}
    // A unit of one of the four players starts its first frame: it carries a
    // light of its own, seen wherever the level is dark.
    virtual void AttachLight(Unit& unit) {}
};

#pragma GCC diagnostic pop
