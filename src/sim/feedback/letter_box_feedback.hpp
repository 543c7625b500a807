#pragma once
// What the simulation's scripted camera moves ask of the black cinematic bars:
// slide them in by an amount (in bar widths) over a time, or out again. The
// level's letter box (view/presentation/camera/letter_box_controller.hpp)
// installs its sink when it wakes; without one nothing shows.

#include "feedback/feedback_sink.hpp"

class LetterBoxFeedback : public FeedbackSink<LetterBoxFeedback> {
  public:
    virtual void ShowLetterBox(float /*amount*/, float /*tweenTime*/) {}
    virtual void ClearLetterBox(float /*tweenTime*/) {}
};
