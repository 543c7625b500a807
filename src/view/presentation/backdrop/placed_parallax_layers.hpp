#pragma once
// The backdrop layers a level places by hand, shown: the map marks each layer
// it places and asks that it follow the camera (sim/feedback/parallax_feedback
// .hpp); this sink dresses the layer in its theme's backdrop picture and binds
// its ParallaxFollow to the level's camera by the fractions of its kind. The
// level's backdrop installs it once the camera is there (the map has placed
// its doodads by then), and it binds the layers placed before it at once.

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
    LevelTheme theme_ = LevelTheme::Jungle;
    int bound_ = 0;
};
