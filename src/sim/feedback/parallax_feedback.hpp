#pragma once
// What the map tells what is shown about the backdrop layers it places (far,
// middle and near pieces, clouds, a cave's layers, decorations hung at a
// layer's depth): each is to follow the level's camera by its layer's
// fraction of the camera's movement. The layer carries its mark
// (terrain/backdrop_doodads.hpp, `ParallaxLayer`), so what is shown, when it
// installs its sink after the level is placed, binds the layers placed before
// it too (view/presentation/backdrop/placed_parallax_layers.hpp).
//
// A layer decides nothing in the world: without a sink it stands where it was
// placed, and the game plays the same.

#include "feedback/feedback_sink.hpp"

namespace engine {
class GameObject;
}  // namespace engine

class ParallaxFeedback : public FeedbackSink<ParallaxFeedback> {
  public:
    // A layer the map placed (it carries its mark): make it follow the camera.
    virtual void SetFollow(engine::GameObject& /*layer*/) {}
};
