#pragma once
// What the simulation asks of the frame animations the view puts on objects the
// world keeps (the slime of a melting body, which the body waits for before it
// goes): whether an object's animation has come to its last frame. Without the
// view no object carries an animation, and none has. The view's sheet animator
// (view/presentation/animated_texture.hpp) installs its sink when one wakes.

#include "engine/engine.hpp"
#include "feedback/feedback_sink.hpp"

class AnimationFeedback : public FeedbackSink<AnimationFeedback> {
  public:
    virtual bool OnLastFrame(const engine::GameObject& /*object*/) { return false; }
};
