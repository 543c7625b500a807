#pragma once
// The backdrop layers the map places, shown: the map marks each layer it
// places (by hand in the level, or the theme's sky and the clouds scattered
// over it) and asks that it follow the camera (sim/feedback/parallax_feedback
// .hpp); this sink dresses the layer in its theme's backdrop picture and binds
// its ParallaxFollow to the level's camera by the fractions of its kind. The
// level's backdrop installs it once the camera is there (the map has placed
// its doodads, sky and clouds by then), and it binds the layers placed before
// it at once. The sky is bound to stay with the camera; the backdrop then hangs
// its own sky pictures under it.

#include "engine/engine.hpp"
#include "feedback/parallax_feedback.hpp"
#include "map/level_kinds.hpp"

class PlacedParallaxLayers : public engine::Behaviour {
    KAVOX_COMPONENT(PlacedParallaxLayers, engine::Behaviour)

  public:
    // Installs the sink for this engine, following `camera` in a level of that
    // theme, and binds every marked layer already placed.
    void Bind(engine::Transform& camera, LevelTheme theme);
    void OnDestroy() override;

    // How many layers it has dressed and bound.
    int BoundCount() const { return bound_; }
    // The theme's sky the map placed, once bound (null before, or without one).
    engine::GameObject* PlacedSky() const { return sky_.get(); }

  private:
    class Sink : public ParallaxFeedback {
      public:
        explicit Sink(PlacedParallaxLayers& owner) : owner_(owner) {}
        void SetFollow(engine::GameObject& layer) override { owner_.Follow(layer); }

      private:
        PlacedParallaxLayers& owner_;
    };

    void Follow(engine::GameObject& layer);

    Sink sink_{*this};
    engine::Ref<engine::Transform> camera_;
    engine::Ref<engine::GameObject> sky_;
    LevelTheme theme_ = LevelTheme::Jungle;
    int bound_ = 0;
};

// The sky's pictures under the theme's sky the map placed: the sky goes with
// the camera, and the drift that carries the clouds and hills across it
// (ParallaxController) is taken back out, so the sky, its sun and its stars
// stay where they are in the view.
class SkyPictures : public engine::Behaviour {
    KAVOX_COMPONENT(SkyPictures, engine::Behaviour)

  public:
    void LateUpdate() override;
};
