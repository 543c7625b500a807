#pragma once
// What the level's rules read from what is shown: whether a letter box covers
// the screen (it holds the Vektality meter like a cut-scene) and where the
// screen is when the camera scrolls the level on by itself (heroes left behind
// it in a race are crushed). The default answers are those of a run with
// nothing shown: no letter box, no screen.

#include <optional>

#include "feedback/feedback_sink.hpp"

class LevelViewFeedback : public FeedbackSink<LevelViewFeedback> {
  public:
    // The screen's edges in world units and which way its camera scrolls.
    struct Screen {
        enum class Scroll { None, Vertical, Horizontal };
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        Scroll scroll = Scroll::None;
    };

    virtual bool ShowingLetterBox() { return false; }
    // The screen, or none without a camera.
    virtual std::optional<Screen> CurrentScreen() { return std::nullopt; }
};
