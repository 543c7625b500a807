#pragma once
// What the wind grid tells what is shown: the sand dust a wind cell throws where
// it meets a wall or a stronger wind. The chance is the cell's own; whether a
// puff shows is the looks' draw, each peer its own, since dust decides nothing.

#include "feedback/feedback_sink.hpp"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class WindFeedback : public FeedbackSink<WindFeedback> {
  public:
    // A puff of sand dust at (x, y), moving at (xI, yI), shown with this chance.
    virtual void WindDust(float x, float y, float offsetRadius, float xI, float yI, float chance) {}
};

#pragma GCC diagnostic pop
