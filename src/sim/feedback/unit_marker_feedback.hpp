#pragma once
// What the world tells what is shown about marking its units: a hero was set
// up (or revived), so it wears the marker of its player's colour.

#include "feedback/feedback_sink.hpp"

class Unit;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class UnitMarkerFeedback : public FeedbackSink<UnitMarkerFeedback> {
  public:
    // `hero` now plays for its player: show that player's marker over it.
    virtual void HeroSetUp(Unit& hero) {}
};

#pragma GCC diagnostic pop
